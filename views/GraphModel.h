// What each result graph plots: series, titles, colours, axis increments and ranges, and the
// readout texts. Built from a project's result rows; no drawing here.
#pragma once

#include <QColor>
#include <QPointF>
#include <QString>
#include <vector>

namespace seismoterra {

class TLiqData;

// Graph kinds as DrawGraph numbers them; 0 draws all six.
enum GraphKind : int {
  gkAll = 0,
  gkN60 = 1,
  gkCRR = 2,
  gkCSR = 3,
  gkLateralDisplacement = 4,
  gkDynamicSettlement = 5,
  gkFactorOfSafety = 6
};
constexpr int kGraphKindCount = 6;

// Series colours: Series1 navy, Series2 red. (The chart's third colour, green, never shows:
// the factor-of-safety segments that would use it are recoloured navy.)
inline const QColor kSeries1Color(0, 0, 128);
inline const QColor kSeries2Color(255, 0, 0);

struct GraphSeriesData {
  QString Title;
  QColor Color;
  bool IsSeries1 = false;       // the first series (markers grow in the print layout)
  QString ReadoutFormat;        // printf pattern taking the value, then the depth
  std::vector<QPointF> Points;  // x = plotted value, y = depth, in ascending depth
};

struct GraphData {
  int Kind = 0;
  bool SI = false;
  QString DepthTitle;
  QString ValueTitle;
  // Series1 first; kinds 4 and 5 add Series2 (individual values); kind 6 has one series per
  // run of unflagged layers (the factor-of-safety segments), some possibly empty.
  std::vector<GraphSeriesData> Series;
  bool LegendVisible = false;
  // The value axis's maximum and minimum written at its ends (kinds 5 and 6).
  bool EndLabels = false;
  const char* EndLabelFormat = "%.3f";  // "%.2f" in SI projects
  // Tick increments by the axis rule; a depth increment of 0 leaves the spacing to the chart.
  long double DepthIncrement = 0;
  long double ValueIncrement = 0;
  double DepthMin = 0;
  double DepthMax = 0;  // the smallest integer not below the total depth
  double ValueMin = 0;
  double ValueMax = 0;
};

// The graph of one kind (1 .. 6). Kind 4 is built whatever the sloping-ground flag; callers
// decide whether to show it (GraphIsShown).
GraphData BuildGraphData(const TLiqData& project, int kind);

// Kind 4 only where the lateral results are shown (ShowsLateralResults); every other kind
// always.
bool GraphIsShown(const TLiqData& project, int kind);

// The factor-of-safety segments: each run of layers flagged flNone becomes one series; a
// flagged layer after points opens the next series (a run of flagged layers opens only one,
// also at the end, where it stays empty); flagged layers before any point open nothing.
// Returns one point list per series, x = FS, y = depth.
std::vector<std::vector<QPointF>> FactorOfSafetySegments(const TLiqData& project);

// The status-bar text for a point of a series: the readout pattern with value, then depth.
QString ReadoutText(const QString& format, double value, double depth);

}  // namespace seismoterra
