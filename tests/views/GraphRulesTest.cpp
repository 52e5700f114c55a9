// The rules behind the graphs: tick increments, label spacing, value-axis range, the
// factor-of-safety segments and what each graph kind plots and how it is titled.
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLocale>
#include <QtCharts/QChart>
#include <QtTest>

#include "GraphAxes.h"
#include "GraphFixtures.h"
#include "GraphModel.h"
#include "GraphRender.h"

using namespace seismoterra;
using namespace seismoterra::testing;

namespace {

// A profile from a flag pattern: 'N' an unflagged layer, 'F' a flagged one (flags cycle
// through the three kinds); layer i lies at depth 2 * (i + 1) with FS 0.1 * (i + 1).
void MakeFlagProfile(TLiqData& project, const QString& pattern) {
  project.Reset();
  project.Layers.Clear();
  const TFlags flagged[] = {flUnsaturated, flClay, flUnreliable};
  for (int i = 0; i < pattern.size(); ++i) {
    TLayer* layer = project.Layers.AppendLayer();
    layer->BottomDepth = 2.0 * (i + 1);
    // Any character but 'N' counts as flagged. The kind is picked by the layer's index, not by a
    // count of flagged layers, so in "NFFFN" the layers 1, 2 and 3 get flClay, flUnreliable and
    // flUnsaturated, while in "NNF" the flagged layer is flUnreliable.
    layer->LayerFlag = pattern[i] == QLatin1Char('N') ? flNone : flagged[i % 3];
    // Results[i] belongs to Layers[i], so both must carry the same depth: the depths and FS values
    // expected by the tests are read back from here.
    project.Results[i].Depth = layer->BottomDepth;
    project.Results[i].FS = 0.1 * (i + 1);
  }
}

// Segments as text: the depths of each segment's points, segments separated by "|".
QString SegmentDepths(const std::vector<std::vector<QPointF>>& segments) {
  QStringList parts;
  // An empty segment still adds an empty part, so a trailing "|" in the expected text, as in "2
  // 4|", stands for a last segment without points.
  for (const auto& segment : segments) {
    QStringList depths;
    for (const QPointF& p : segment) depths << QString::number(p.y());
    parts << depths.join(QLatin1Char(' '));
  }
  return parts.join(QLatin1Char('|'));
}

}  // namespace

// Qt Test runs the private slots in the order of their declaration. A slot with a partner named
// *_data runs once for each row that the partner adds, and QFETCH looks a column up by name and
// type, so both must agree between the two.
class GraphRulesTest : public QObject {
  Q_OBJECT

 private slots:
  void axisIncrement_data();
  void axisIncrement();
  void valueAxisFallsBackToFiveTimesPowerOfTen_data();
  void valueAxisFallsBackToFiveTimesPowerOfTen();
  void greatestRangeIsPerSeries();
  void legibleTickInterval_data();
  void legibleTickInterval();
  void tickCount_data();
  void tickCount();
  void valueAxisRange_data();
  void valueAxisRange();

  void factorOfSafetySegments_data();
  void factorOfSafetySegments();
  void factorOfSafetyGraphKeepsOnlyUnflaggedLayers();
  void otherKindsPlotEveryLayer();
  void kindTexts_data();
  void kindTexts();
  void singleLayerProject();
  void depthAxisEndsAtTheNextWholeDepth();
  void numbersFollowTheLocale();
};

// The rows fit one rule: scale the range by a power of ten into 10..100, divide by 25, round half
// to even and multiply by 5, then scale back. For 250 that is 25 with exponent 1, 25 / 25 = 1, so
// 5 * 10 = 50. For 12 the quotient 0.48 rounds to 0, and an increment of 0 leaves the spacing to
// the chart.
void GraphRulesTest::axisIncrement_data() {
  QTest::addColumn<double>("range");
  QTest::addColumn<double>("increment");
  QTest::addColumn<int>("exponent");
  QTest::newRow("30") << 30.0 << 5.0 << 0;
  QTest::newRow("50") << 50.0 << 10.0 << 0;
  QTest::newRow("100") << 100.0 << 20.0 << 0;
  QTest::newRow("12: automatic") << 12.0 << 0.0 << 0;
  QTest::newRow("0.3") << 0.3 << 0.05 << -2;
  QTest::newRow("0: automatic") << 0.0 << 0.0 << 0;
  QTest::newRow("250") << 250.0 << 50.0 << 1;
  // 37.5 / 25 = 1.5 goes to 2, 62.5 / 25 = 2.5 also goes to 2, and 87.5 / 25 = 3.5 goes to 4.
  // Rounding half up would give 3 and thus 15 for 62.5, so these three rows pin the rounding mode.
  QTest::newRow("37.5: half goes up to even 2") << 37.5 << 10.0 << 0;
  QTest::newRow("62.5: half goes down to even 2") << 62.5 << 10.0 << 0;
  QTest::newRow("87.5: half goes up to even 4") << 87.5 << 20.0 << 0;
  QTest::newRow("301 scales down") << 301.0 << 50.0 << 1;
  QTest::newRow("101 scales down to automatic") << 101.0 << 0.0 << 1;
  QTest::newRow("5 scales up") << 5.0 << 1.0 << -1;
}

void GraphRulesTest::axisIncrement() {
  QFETCH(double, range);
  QFETCH(double, increment);
  QFETCH(int, exponent);
  const AxisStep step = AxisIncrement(range);
  // QCOMPARE compares doubles with a relative tolerance, which absorbs the rounding of the
  // power-of-ten scaling. Where 0 is expected only an exact 0 passes, so "automatic" cannot be a
  // tiny remainder.
  QCOMPARE(double(step.Increment), increment);
  QCOMPARE(step.Exponent, exponent);
}

// Where the increment rule yields 0, the value axis takes 5 times the power of ten of that range
// instead: 1.2 scales to 12 with exponent -1, hence 5 * 0.1 = 0.5. The last row has a usable
// increment of its own, which must stay.
void GraphRulesTest::valueAxisFallsBackToFiveTimesPowerOfTen_data() {
  QTest::addColumn<double>("range");
  QTest::addColumn<double>("increment");
  QTest::newRow("0") << 0.0 << 5.0;
  QTest::newRow("12") << 12.0 << 5.0;
  QTest::newRow("1.2") << 1.2 << 0.5;
  QTest::newRow("0.119") << 0.119 << 0.05;
  QTest::newRow("120") << 120.0 << 50.0;
  QTest::newRow("30 keeps the rule") << 30.0 << 5.0;
}

void GraphRulesTest::valueAxisFallsBackToFiveTimesPowerOfTen() {
  QFETCH(double, range);
  QFETCH(double, increment);
  QCOMPARE(double(ValueAxisIncrement(range)), increment);
}

void GraphRulesTest::greatestRangeIsPerSeries() {
  // Two series spanning 1..5 and 10..12: the greatest single range is 4, not the union's 11.
  QCOMPARE(double(GreatestRange({{1, 5, 3}, {10, 12}})), 4.0);
  // An empty series and a series of one value both have range 0, and so does an empty list of
  // series.
  QCOMPARE(double(GreatestRange({{}, {7}})), 0.0);
  QCOMPARE(double(GreatestRange({})), 0.0);
}

// The increment is tried as it is, then times 2, 5 and 10, until the labels fit. With 0.05 at 400
// pixels per unit the ticks are 20 pixels apart: twice that, 40, is enough for a pitch of 30 but
// not for 45, which needs five times, 100 pixels. An increment of 0 picks from 1-2-5 steps: at 10
// pixels per unit, 2 gives 20 pixels and 5 gives 50, so a pitch of 25 takes 5.
void GraphRulesTest::legibleTickInterval_data() {
  QTest::addColumn<double>("increment");
  QTest::addColumn<double>("pixelsPerUnit");
  QTest::addColumn<double>("pitch");  // pixels one label needs
  QTest::addColumn<double>("interval");
  QTest::newRow("increment fits") << 5.0 << 10.0 << 30.0 << 5.0;
  QTest::newRow("twice the increment") << 0.05 << 400.0 << 30.0 << 0.1;
  QTest::newRow("five times the increment") << 0.05 << 400.0 << 45.0 << 0.25;
  QTest::newRow("ten times the increment") << 15.0 << 1.0 << 100.0 << 150.0;
  QTest::newRow("automatic 1-2-5 step") << 0.0 << 10.0 << 25.0 << 5.0;
  QTest::newRow("automatic small step") << 0.0 << 1000.0 << 25.0 << 0.05;
}

void GraphRulesTest::legibleTickInterval() {
  QFETCH(double, increment);
  QFETCH(double, pixelsPerUnit);
  QFETCH(double, pitch);
  QFETCH(double, interval);
  // The function asks the callback whether a step is legible. Here a step fits when its distance
  // in pixels is at least the pitch.
  const double chosen = LegibleTickInterval(
      increment, pixelsPerUnit, [&](double step) { return step * pixelsPerUnit >= pitch; });
  // The tolerance is relative to the expected interval, so it is equally strict for 0.05 and 150.
  // A row therefore needs an interval above 0.
  QVERIFY2(qAbs(chosen - interval) < interval * 1e-9,
           qPrintable(QStringLiteral("got %1").arg(chosen)));
}

void GraphRulesTest::tickCount_data() {
  QTest::addColumn<double>("min");
  QTest::addColumn<double>("max");
  QTest::addColumn<double>("interval");
  QTest::addColumn<int>("count");
  QTest::newRow("ends on ticks") << 0.0 << 60.0 << 10.0 << 7;
  QTest::newRow("ends between ticks") << 0.27 << 0.39 << 0.05 << 2;
  QTest::newRow("no tick inside") << 0.1 << 0.3 << 5.0 << 0;
  // In doubles 0.3 / 0.1 is slightly below 3, so plainly rounding down would lose the tick at 0.3.
  QTest::newRow("ends on ticks by rounding") << 0.0 << 0.3 << 0.1 << 4;
  QTest::newRow("negative values") << -7.0 << 3.0 << 5.0 << 2;
}

void GraphRulesTest::tickCount() {
  QFETCH(double, min);
  QFETCH(double, max);
  QFETCH(double, interval);
  QFETCH(int, count);
  QCOMPARE(TickCount(min, max, interval), count);
}

// Differing values give their own smallest and largest, not rounded to ticks. When they do not
// span a range, the axis runs from the tick at or below the value to one increment above it, so
// its width is never 0; without values it starts at 0.
void GraphRulesTest::valueAxisRange_data() {
  QTest::addColumn<QList<double>>("values");
  QTest::addColumn<double>("increment");
  QTest::addColumn<double>("min");
  QTest::addColumn<double>("max");
  QTest::newRow("smallest to largest") << QList<double>{0.4, 1.7, 0.2} << 0.5 << 0.2 << 1.7;
  QTest::newRow("one value between ticks") << QList<double>{12.3} << 5.0 << 10.0 << 15.0;
  QTest::newRow("one value on a tick") << QList<double>{10.0} << 5.0 << 10.0 << 15.0;
  QTest::newRow("all zero") << QList<double>{0.0, 0.0} << 5.0 << 0.0 << 5.0;
  QTest::newRow("no values") << QList<double>{} << 0.5 << 0.0 << 0.5;
}

void GraphRulesTest::valueAxisRange() {
  QFETCH(QList<double>, values);
  QFETCH(double, increment);
  QFETCH(double, min);
  QFETCH(double, max);
  const AxisRange range =
      ValueAxisRange(std::vector<double>(values.begin(), values.end()), increment);
  QCOMPARE(range.Min, min);
  QCOMPARE(range.Max, max);
}

// A flagged layer ends the segment before it and opens a new one, but only if the current segment
// has points. So leading flagged layers open nothing and a run opens one segment. In "NFNFF" the
// depths 2 and 6 stand alone, the layer at 8 opens an empty third segment and the one at 10 adds
// no fourth.
void GraphRulesTest::factorOfSafetySegments_data() {
  QTest::addColumn<QString>("pattern");
  QTest::addColumn<QString>("segments");  // depths per segment
  QTest::newRow("flagged between unflagged") << "NNFNN"
                                             << "2 4|8 10";
  QTest::newRow("flagged at the top opens nothing") << "FNN"
                                                    << "4 6";
  QTest::newRow("flagged at the bottom opens an empty segment") << "NNF"
                                                                << "2 4|";
  QTest::newRow("a run of flagged layers opens one segment") << "NFFFN"
                                                             << "2|10";
  QTest::newRow("a run at the end opens one empty segment") << "NFNFF"
                                                            << "2|6|";
  QTest::newRow("more segments than the three series") << "NFNFNFN"
                                                       << "2|6|10|14";
  QTest::newRow("all flagged") << "FF"
                               << "";
  QTest::newRow("none flagged") << "NNN"
                                << "2 4 6";
}

void GraphRulesTest::factorOfSafetySegments() {
  QFETCH(QString, pattern);
  QFETCH(QString, segments);
  TLiqData project;
  MakeFlagProfile(project, pattern);
  QCOMPARE(SegmentDepths(FactorOfSafetySegments(project)), segments);
}

void GraphRulesTest::factorOfSafetyGraphKeepsOnlyUnflaggedLayers() {
  TLiqData project;
  MakeFlagProfile(project, QStringLiteral("NNFNNF"));
  const GraphData data = BuildGraphData(project, gkFactorOfSafety);
  // The pattern splits into "2 4|8 10|", so the third series is the empty segment opened by the
  // last flagged layer.
  QCOMPARE(int(data.Series.size()), 3);
  for (const auto& series : data.Series) {
    QCOMPARE(series.Color, kSeries1Color);  // every segment is a navy line
    QCOMPARE(series.Title, QStringLiteral("Liquefaction Factor of Safety"));
  }
  QVERIFY(data.Series[0].IsSeries1);
  QVERIFY(!data.Series[1].IsSeries1);
  QCOMPARE(data.Series[1].Points[0], QPointF(0.4, 8));  // x = FS, y = depth
  // Value range over every segment; depth increment from the longest single segment (2).
  QCOMPARE(data.ValueMin, 0.1);
  QCOMPARE(data.ValueMax, 0.5);
  // Each filled segment spans 2 (2..4 and 8..10), while all the points together span 8, which
  // would give a different increment.
  QCOMPARE(double(data.DepthIncrement), AxisIncrement(2).Increment);
}

void GraphRulesTest::otherKindsPlotEveryLayer() {
  TLiqData project;
  // The first and last layers are flagged on purpose: these kinds must keep them. The third number
  // is the value plotted in the first series, the fourth the individual value in the second.
  MakeProfile(project, {{3, flClay, 0.2, 0.1}, {6, flNone, 0.5, 0.3}, {9, flUnreliable, 0.9, 0.4}});
  for (int kind = gkN60; kind <= gkDynamicSettlement; ++kind) {
    const GraphData data = BuildGraphData(project, kind);
    QCOMPARE(int(data.Series[0].Points.size()), 3);
    QCOMPARE(data.Series[0].Points[2], QPointF(0.9, 9));
  }
  const GraphData settlement = BuildGraphData(project, gkDynamicSettlement);
  QCOMPARE(settlement.Series[1].Points[1], QPointF(0.3, 6));  // individual values
  QCOMPARE(settlement.Series[1].Color, kSeries2Color);
}

void GraphRulesTest::kindTexts_data() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<bool>("si");
  QTest::addColumn<QString>("valueTitle");
  QTest::addColumn<QStringList>("series");
  QTest::addColumn<bool>("legend");
  QTest::addColumn<QString>("endLabelFormat");  // empty: no end labels
  QTest::addColumn<QString>("readout");         // of the first series
  QTest::newRow("N60") << 1 << false << "N60" << QStringList{"N60"} << false << ""
                       << "  N60: %.2f    Depth: %.2f";
  QTest::newRow("CRR SI") << 2 << true << "CRR" << QStringList{"CRR"} << false << ""
                          << "  CRR: %.2f    Depth: %.2f";
  QTest::newRow("CSR") << 3 << false << "CSR" << QStringList{"CSR"} << false << ""
                       << "  CSR: %.2f    Depth: %.2f";
  QTest::newRow("lateral English")
      << 4 << false << "Lat. Displacement, ft"
      << QStringList{"Total Lat. Displacement", "Individual Lat. Displacement"} << true << ""
      << "  Total Lat. Displacement: %.2f    Depth: %.2f";
  QTest::newRow("lateral SI") << 4 << true << "Lat. Displacement, m"
                              << QStringList{"Total Lat. Displacement",
                                             "Individual Lat. Displacement"}
                              << true << ""
                              << "  Total Lat. Displacement: %.2f    Depth: %.2f";
  QTest::newRow("settlement English")
      << 5 << false << "Dyn. Settl, in"
      << QStringList{"Total Dyn. Settlement", "Individual Dyn. Settlement"} << true << "%.3f"
      << "  Total Dyn. Settlement: %.3f    Depth: %.2f";
  QTest::newRow("settlement SI") << 5 << true << "Dyn. Settl, mm"
                                 << QStringList{"Total Dyn. Settlement",
                                                "Individual Dyn. Settlement"}
                                 << true << "%.2f"
                                 << "  Total Dyn. Settlement: %.3f    Depth: %.2f";
  QTest::newRow("factor of safety SI")
      << 6 << true << "Liq. F.S." << QStringList{"Liquefaction Factor of Safety"} << false << "%.2f"
      << "  Liquefaction Factor of Safety: %.3f    Depth: %.2f";
}

void GraphRulesTest::kindTexts() {
  QFETCH(int, kind);
  QFETCH(bool, si);
  QFETCH(QString, valueTitle);
  QFETCH(QStringList, series);
  QFETCH(bool, legend);
  QFETCH(QString, endLabelFormat);
  QFETCH(QString, readout);
  TLiqData project;
  // Both layers are unflagged, so the factor of safety forms one unbroken segment and yields a
  // single title.
  MakeProfile(project, {{4, flNone, 1, 1}, {8, flNone, 2, 1}}, si);
  const GraphData data = BuildGraphData(project, kind);
  QCOMPARE(data.DepthTitle, si ? QStringLiteral("Depth below ground surface, m")
                               : QStringLiteral("Depth below ground surface, ft"));
  QCOMPARE(data.ValueTitle, valueTitle);
  QStringList titles;
  for (const auto& s : data.Series) titles << s.Title;
  QCOMPARE(titles, series);
  QCOMPARE(data.Series[0].Color, kSeries1Color);
  QCOMPARE(data.LegendVisible, legend);
  QCOMPARE(data.EndLabels, !endLabelFormat.isEmpty());
  // The format is read only when the graph has end labels; an empty expected format means it has
  // none.
  if (data.EndLabels) QCOMPARE(QString::fromLatin1(data.EndLabelFormat), endLabelFormat);
  QCOMPARE(data.Series[0].ReadoutFormat, readout);
}

void GraphRulesTest::singleLayerProject() {
  TLiqData project;
  MakeProfile(project, {{7.5, flNone, 0.3, 0.1}});
  for (int kind = gkN60; kind <= gkFactorOfSafety; ++kind) {
    const GraphData data = BuildGraphData(project, kind);
    QCOMPARE(double(data.DepthIncrement), 0.0);  // the chart spaces depth ticks itself
    if (kind != gkLateralDisplacement && kind != gkDynamicSettlement) {
      QCOMPARE(double(data.ValueIncrement), 5.0);
    }
    // A single value has no spread of its own, so the range must be widened or the axis would have
    // no length.
    QVERIFY(data.ValueMax > data.ValueMin);
  }
}

void GraphRulesTest::depthAxisEndsAtTheNextWholeDepth() {
  TLiqData project;
  MakeProfile(project, {{4, flNone, 1}, {12.2, flNone, 2}});
  QCOMPARE(BuildGraphData(project, gkCRR).DepthMax, 13.0);
  // This must replace the first profile, or the layer at 12.2 would still push the end to 13. A
  // whole depth stays as it is, without an extra unit.
  MakeProfile(project, {{4, flNone, 1}, {12, flNone, 2}});
  QCOMPARE(BuildGraphData(project, gkCRR).DepthMax, 12.0);
  QCOMPARE(BuildGraphData(project, gkCRR).DepthMin, 0.0);
}

// Tick labels, end labels and the readout write numbers with the locale's decimal
// separator, as the table and the summary do; the texts around them stay as they are.
void GraphRulesTest::numbersFollowTheLocale() {
  // A default-constructed QLocale copies the current default. That default is process-wide, so it
  // is kept here and put back at the end.
  const QLocale saved;
  QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
  TLiqData project;
  MakeProfile(project, {{4.5, flNone, 0.35, 0.1}, {9.25, flNone, 1.25, 0.2}});

  // The dot in "Lat." must survive: only the numbers take the comma.
  QCOMPARE(ReadoutText(QStringLiteral("  Total Lat. Displacement: %.2f    Depth: %.2f"), 1.5, 9.25),
           QStringLiteral("  Total Lat. Displacement: 1,50    Depth: 9,25"));

  const GraphChart chart(BuildGraphData(project, gkFactorOfSafety), QSize(400, 600),
                         GraphStyle::Screen());
  QCOMPARE(chart.Rendering().EndLabels.size(), 2);
  for (const QString& label : chart.Rendering().EndLabels) {
    QVERIFY2(label.contains(QLatin1Char(',')) && !label.contains(QLatin1Char('.')),
             qPrintable(label));
  }
  int fractional = 0;
  for (QGraphicsItem* item : chart.Chart()->scene()->items()) {
    const auto* text = dynamic_cast<QGraphicsTextItem*>(item);
    if (text == nullptr || !text->isVisible()) continue;
    const QString label = text->toPlainText();
    // Titles such as "Liq. F.S." contain dots of their own, so only texts starting with a digit
    // are taken as tick or end labels.
    if (label.isEmpty() || !label.at(0).isDigit()) continue;
    QVERIFY2(!label.contains(QLatin1Char('.')), qPrintable(label));
    if (label.contains(QLatin1Char(','))) ++fractional;
  }
  // Whole-number labels have no separator and would pass the loop without proving anything, so at
  // least one label with a comma is required.
  QVERIFY(fractional > 0);
  QLocale::setDefault(saved);
}

QTEST_MAIN(GraphRulesTest)
#include "GraphRulesTest.moc"
