// The whole printed report of a 60-layer sloping-ground project written to a PDF file: the
// profile drawing, the seven tables, the six graphs and every page, as "Print" to a PDF file and
// "seismoterra-cli report" make it.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "bench/BenchProfile.h"
#include "desktop/Globals.h"
#include "desktop/Settings.h"
#include "report/ProjectReportTexts.h"
#include "report/ReportRun.h"

namespace seismoterra::bench {
namespace {

void BM_Report60LayersToPdf(benchmark::State& state) {
  TLiqData project;
  if (!Calculated60LayerProfile(project, state)) return;
  const ReportTexts texts = ReportTextsOfProject(project, GetAppVersion(), MakerWebSiteHost());
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("report.pdf"));
  for (auto _ : state) {
    WriteReportPdf(file, project, texts);
  }
  state.counters["layers"] = project.Layers.Count();
}
BENCHMARK(BM_Report60LayersToPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace seismoterra::bench
