#include "report/ReportGraphs.h"

#include <QPainter>

#include "charts/GraphModel.h"
#include "charts/GraphRender.h"
#include "report/ReportCanvas.h"

namespace seismoterra {

ReportGraphs::ReportGraphs(const ReportCanvas& canvas) {
  if (!canvas.CountsOnly()) {
    m_chart = std::make_shared<GraphChart>(kGraphPictureSize, GraphStyle::Print());
  }
}

double ReportGraphs::WidthFor(double height) {
  return height * kGraphPictureSize.width() / kGraphPictureSize.height();
}

void ReportGraphs::Print(ReportCanvas& canvas, const TLiqData& project, const TBoring& boring,
                         int kind, double x, double y, double height) const {
  canvas.PaintDrawing(
      x, y, x + WidthFor(height), y + height,
      [chart = m_chart, &project, &boring, kind](QPainter& painter, const QRectF& target) {
        chart->SetData(BuildGraphData(project, boring, kind));
        // The chart's left border would show as a rule along the edge.
        const double pixel = target.width() / kGraphPictureSize.width();
        painter.setClipRect(target.adjusted(2 * pixel, 0, 0, 0), Qt::IntersectClip);
        PaintGraph(painter, target, *chart);
      });
}

}  // namespace seismoterra
