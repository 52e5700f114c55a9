#include "charts/SharedGraphChart.h"

#include <QCoreApplication>
#include <memory>

namespace seismoterra {
namespace {

std::unique_ptr<GraphChart>& KeptChart() {
  static std::unique_ptr<GraphChart> chart;
  return chart;
}

void ReleaseKeptChart() {
  KeptChart().reset();
}

}  // namespace

GraphChart& SharedGraphChart(QSize size, const GraphStyle& style) {
  std::unique_ptr<GraphChart>& chart = KeptChart();
  if (chart == nullptr || chart->Size() != size || !(chart->Style() == style)) {
    // Released with the application object: registered when there is no chart to release yet.
    if (chart == nullptr) qAddPostRoutine(ReleaseKeptChart);
    chart = std::make_unique<GraphChart>(size, style);
  }
  return *chart;
}

}  // namespace seismoterra
