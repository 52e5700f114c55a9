/*
 * Turns a project's layer results into the data of one graph: titles, series of points, tick
 * increments and axis limits. A table of texts and result fields, picked by graph kind, drives the
 * building, so most kinds share one path; the factor of safety takes its own, because its line may
 * break into several series. Points are gathered first, since the increments come from them and
 * the value limits need the increment. Readout patterns travel with the series and are filled in
 * separately by ReadoutText.
 */
#include "GraphModel.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "DisplayRules.h"
#include "GraphAxes.h"
#include "LiqData.h"
#include "NumberText.h"

namespace seismoterra {

namespace {

// One row describes one graph kind. The value members are pointers to result fields, read later
// with row.*, so a new kind needs a table row rather than new loop code. Series2Title and
// Series2Value must be both set or both null: the title decides whether the second series exists,
// the value whether points are added to it.
struct KindTexts {
  const char* ValueTitleEnglish;
  const char* ValueTitleSI;
  const char* Series1Title;
  const char* Series1Readout;
  const char* Series2Title;  // nullptr: one series only
  const char* Series2Readout;
  long double TLayerResult::*Series1Value;
  long double TLayerResult::*Series2Value;
};

// Indexed by kind - 1.
const KindTexts kKinds[kGraphKindCount] = {
    {"N60", "N60", "N60", "  N60: %.2f    Depth: %.2f", nullptr, nullptr, &TLayerResult::N60,
     nullptr},
    {"CRR", "CRR", "CRR", "  CRR: %.2f    Depth: %.2f", nullptr, nullptr, &TLayerResult::CRR,
     nullptr},
    {"CSR", "CSR", "CSR", "  CSR: %.2f    Depth: %.2f", nullptr, nullptr, &TLayerResult::CSR,
     nullptr},
    {"Lat. Displacement, ft", "Lat. Displacement, m", "Total Lat. Displacement",
     "  Total Lat. Displacement: %.2f    Depth: %.2f", "Individual Lat. Displacement",
     "  Individual Lat. Displacement: %.2f    Depth: %.2f", &TLayerResult::AccLateralDisp,
     &TLayerResult::LateralDisp},
    {"Dyn. Settl, in", "Dyn. Settl, mm", "Total Dyn. Settlement",
     "  Total Dyn. Settlement: %.3f    Depth: %.2f", "Individual Dyn. Settlement",
     "  Individual Dyn. Settlement: %.3f    Depth: %.2f", &TLayerResult::AccSettlement,
     &TLayerResult::DynSettlement},
    {"Liq. F.S.", "Liq. F.S.", "Liquefaction Factor of Safety",
     "  Liquefaction Factor of Safety: %.3f    Depth: %.2f", nullptr, nullptr, &TLayerResult::FS,
     nullptr},
};

// Points are stored as (value, depth), so depth is the y coordinate.
std::vector<double> Coordinates(const std::vector<QPointF>& points, bool depth) {
  std::vector<double> values;
  values.reserve(points.size());
  for (const QPointF& p : points) values.push_back(depth ? p.y() : p.x());
  return values;
}

}  // namespace

bool GraphIsShown(const TLiqData& project, int kind) {
  return kind != gkLateralDisplacement || ShowsLateralResults(project);
}

// Splits the line wherever a layer carries a flag other than flNone. With layers plain, plain,
// flagged, flagged, plain the result is segments of two points and one point: the second flagged
// layer finds the last segment still empty and opens no other. There is at least one segment, and
// the last is empty when the final layer is flagged.
std::vector<std::vector<QPointF>> FactorOfSafetySegments(const TLiqData& project) {
  std::vector<std::vector<QPointF>> segments(1);
  for (int i = 0; i < project.Layers.Count(); ++i) {
    const TLayerResult& row = project.Results[i];
    if (project.Layers[i]->LayerFlag == flNone) {
      segments.back().emplace_back(static_cast<double>(row.FS), static_cast<double>(row.Depth));
    } else if (!segments.back().empty()) {
      segments.emplace_back();
    }
  }
  return segments;
}

// Fills at most two placeholders, value first and depth second. "  CRR: %.2f    Depth: %.2f" with
// 0.256 and 3 gives 0.26 and 3.00; text between and after the matches is copied through unchanged.
QString ReadoutText(const QString& format, double value, double depth) {
  // Only the numbers take the locale's decimal separator; the pattern's own text ("Lat.")
  // stays as it is.
  static const QRegularExpression kNumber(QStringLiteral("%\\.\\d+f"));
  const double numbers[] = {value, depth};
  QString text;
  qsizetype done = 0;
  int next = 0;
  for (auto it = kNumber.globalMatch(format); it.hasNext() && next < 2;) {
    const QRegularExpressionMatch match = it.next();
    text += format.mid(done, match.capturedStart() - done);
    text += WithLocaleDecimalPoint(
        QString::asprintf(match.captured().toLatin1().constData(), numbers[next++]));
    done = match.capturedEnd();
  }
  return text + format.mid(done);
}

GraphData BuildGraphData(const TLiqData& project, int kind) {
  // An out-of-range kind borrows the nearest row's texts, while data.Kind keeps the number passed
  // in.
  const KindTexts& texts = kKinds[std::clamp(kind, 1, kGraphKindCount) - 1];
  GraphData data;
  data.Kind = kind;
  data.SI = project.IsSI();
  data.DepthTitle = data.SI ? QStringLiteral("Depth below ground surface, m")
                            : QStringLiteral("Depth below ground surface, ft");
  data.ValueTitle = QString::fromLatin1(data.SI ? texts.ValueTitleSI : texts.ValueTitleEnglish);
  data.LegendVisible = texts.Series2Title != nullptr;
  data.EndLabels = kind == gkDynamicSettlement || kind == gkFactorOfSafety;
  data.EndLabelFormat = data.SI ? "%.2f" : "%.3f";

  const int layers = std::min(project.Layers.Count(), kResultRows);
  auto makeSeries = [&](const char* title, const char* readout, const QColor& color) {
    GraphSeriesData series;
    series.Title = QString::fromLatin1(title);
    series.ReadoutFormat = QString::fromLatin1(readout);
    series.Color = color;
    // True only while no series has been stored, so each series must be pushed before the next is
    // made.
    series.IsSeries1 = data.Series.empty();
    return series;
  };

  if (kind == gkFactorOfSafety) {
    // Every segment is a navy line; segments 2 and 3 are Series2 and Series3 recoloured.
    for (auto& points : FactorOfSafetySegments(project)) {
      GraphSeriesData series = makeSeries(texts.Series1Title, texts.Series1Readout, kSeries1Color);
      series.Points = std::move(points);
      data.Series.push_back(std::move(series));
    }
  } else {
    data.Series.push_back(makeSeries(texts.Series1Title, texts.Series1Readout, kSeries1Color));
    if (texts.Series2Title != nullptr) {
      data.Series.push_back(makeSeries(texts.Series2Title, texts.Series2Readout, kSeries2Color));
    }
    for (int i = 0; i < layers; ++i) {
      const TLayerResult& row = project.Results[i];
      const double depth = static_cast<double>(row.Depth);
      data.Series[0].Points.emplace_back(static_cast<double>(row.*texts.Series1Value), depth);
      if (texts.Series2Value != nullptr) {
        data.Series[1].Points.emplace_back(static_cast<double>(row.*texts.Series2Value), depth);
      }
    }
  }

  // Tick increments from the greatest range of any one series, depth and value separately.
  std::vector<std::vector<double>> depths, values;
  std::vector<double> allValues;
  for (const auto& series : data.Series) {
    depths.push_back(Coordinates(series.Points, true));
    values.push_back(Coordinates(series.Points, false));
    allValues.insert(allValues.end(), values.back().begin(), values.back().end());
  }
  data.DepthIncrement = AxisIncrement(GreatestRange(depths)).Increment;
  data.ValueIncrement = ValueAxisIncrement(GreatestRange(values));

  data.DepthMin = 0;
  // A depth of 12.3 gives an axis down to 13. The negated comparison below also catches NaN, which
  // a plain <= test would let through.
  data.DepthMax = std::ceil(static_cast<double>(project.TotalDepth()));
  // A profile without depth still needs an axis to draw on.
  if (!(data.DepthMax > data.DepthMin)) data.DepthMax = data.DepthMin + 1;
  // Unlike the increment, the limits are worked out from the values of all series together.
  const AxisRange range = ValueAxisRange(allValues, static_cast<double>(data.ValueIncrement));
  data.ValueMin = range.Min;
  data.ValueMax = range.Max;
  return data;
}

}  // namespace seismoterra
