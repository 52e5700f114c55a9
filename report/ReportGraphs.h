// The result graphs of the report, drawn one after the other by one chart of the print layout
// as vector paths and text.
#pragma once

#include <memory>

namespace seismoterra {

class GraphChart;
class ReportCanvas;
class TBoring;
class TLiqData;

class ReportGraphs {
 public:
  // A canvas that only counts pages draws no graph and gets no chart.
  explicit ReportGraphs(const ReportCanvas& canvas);

  // The width of a graph of the given height, in inches, in the chart's proportions.
  static double WidthFor(double height);
  // Draws the graph of the kind of a boring of the project's site with its top-left corner at
  // (x, y), inches.
  void Print(ReportCanvas& canvas, const TLiqData& project, const TBoring& boring, int kind,
             double x, double y, double height) const;

 private:
  std::shared_ptr<GraphChart> m_chart;
};

}  // namespace seismoterra
