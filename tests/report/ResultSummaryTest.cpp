// The report's results summary: the settlement and displacement lines, the lowest factor of
// safety with its layer and depth, and the layers below 1, checked against the results table's
// own texts.
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>

#include "engine/results/ResultTable.h"
#include "qtcommon/NumberText.h"
#include "qtcommon/TableCells.h"
#include "report/ReportCanvas.h"
#include "report/ReportPages.h"
#include "report/ReportTexts.h"
#include "report/ResultSummary.h"
#include "tests/report/support/PdfReader.h"
#include "tests/report/support/ReportFixtures.h"

using namespace seismoterra;
using namespace seismoterra::testing;

namespace {

QStringList Captions(const std::vector<SummaryLine>& lines) {
  QStringList captions;
  for (const SummaryLine& line : lines) captions << line.Caption;
  return captions;
}

QString ValueOf(const std::vector<SummaryLine>& lines, const QString& caption) {
  for (const SummaryLine& line : lines) {
    if (line.Caption == caption) return line.Value;
  }
  return {};
}

// The column of the triggering set's cell texts that shows column.
const std::vector<QString>& TriggeringCells(const CellTextColumns& cells, ResultColumn column) {
  const std::vector<ResultColumn> columns = ResultTableColumns(1);
  return cells[static_cast<size_t>(std::find(columns.begin(), columns.end(), column) -
                                   columns.begin())];
}

}  // namespace

class ResultSummaryTest : public QObject {
  Q_OBJECT

 private slots:
  void LinesFollowTheGround_data() {
    QTest::addColumn<bool>("sloping");
    QTest::addColumn<bool>("si");
    QTest::addColumn<QStringList>("captions");
    const QStringList level = {"Wet Settlement", "Dry Settlement", "Dynamic Settlement",
                               "Minimum Factor of Safety", "Layers with FS < 1"};
    QStringList sloping = level;
    sloping.insert(3, QStringLiteral("Lateral Displacement"));
    QTest::newRow("level ground") << false << false << level;
    QTest::newRow("sloping ground") << true << false << sloping;
    QTest::newRow("sloping ground, SI") << true << true << sloping;
  }

  void LinesFollowTheGround() {
    QFETCH(bool, sloping);
    QFETCH(bool, si);
    QFETCH(QStringList, captions);
    TLiqData project;
    MakeCalculatedProfile(project, 14, si, sloping);
    const std::vector<SummaryLine> lines = ResultSummaryLines(project);
    QCOMPARE(Captions(lines), captions);
    // The numbers as the window's result fields show them, with their unit words.
    const QString settlementUnit = si ? QStringLiteral(" mm") : QStringLiteral(" in");
    const int tag = static_cast<int>(InputTag::Settlement);
    QCOMPARE(ValueOf(lines, "Wet Settlement"),
             EditValueText(project, tag, project.TotalWetSettlement) + settlementUnit);
    QCOMPARE(ValueOf(lines, "Dry Settlement"),
             EditValueText(project, tag, project.TotalDrySettlement) + settlementUnit);
    QCOMPARE(ValueOf(lines, "Dynamic Settlement"),
             EditValueText(project, tag, project.TotalDynSettlement) + settlementUnit);
    if (sloping) {
      QCOMPARE(ValueOf(lines, "Lateral Displacement"),
               EditValueText(project, static_cast<int>(InputTag::LateralDisplacement),
                             project.TotalLateralDisp) +
                   (si ? QStringLiteral(" m") : QStringLiteral(" ft")));
    }
  }

  // The lowest factor of safety and the layers below 1 are those of the table's column: its
  // texts, its layer's depth, and "n.a" or "?" layers left out.
  void FactorsOfSafetyAreTheTables_data() {
    QTest::addColumn<double>("pga");
    QTest::newRow("strong shaking") << 0.45;
    QTest::newRow("moderate shaking") << 0.2;
    QTest::newRow("weak shaking") << 0.05;
  }

  void FactorsOfSafetyAreTheTables() {
    QFETCH(double, pga);
    TLiqData project;
    MakeCalculatedProfile(project, 20, false, false);
    project.PGA = pga;
    project.Calculate();
    const CellTextColumns cells = TableCellTexts(project, 1);
    const std::vector<QString>& fs = TriggeringCells(cells, ResultQuantity::FS);
    const std::vector<QString>& depth = TriggeringCells(cells, ResultQuantity::Depth);
    int lowest = 0;
    QStringList below;
    for (int row = 1; row < static_cast<int>(fs.size()); ++row) {
      bool number = false;
      const double value = fs[row].toDouble(&number);
      if (!number) continue;
      if (lowest == 0 || value < fs[lowest].toDouble()) lowest = row;
      if (value < 1) below << QString::number(row);
    }
    QVERIFY(lowest > 0);
    const std::vector<SummaryLine> lines = ResultSummaryLines(project);
    QCOMPARE(ValueOf(lines, "Minimum Factor of Safety"),
             QStringLiteral("%1 (layer %2, %3 ft)").arg(fs[lowest]).arg(lowest).arg(depth[lowest]));
    QCOMPARE(ValueOf(lines, "Layers with FS < 1"),
             below.isEmpty() ? QStringLiteral("none") : below.join(QStringLiteral(", ")));
  }

  void NoAssessedLayer() {
    TLiqData project;
    MakeCalculatedProfile(project, 5, false, false);
    for (int i = 0; i < project.Layers.Count(); ++i) {
      TLayer& layer = *project.Layers[i];
      layer.MaterialType = lpmtCohesiveSoil;
      layer.SoilClass = lpusCL;
      layer.Consistency = lpconStiff;
      layer.LayerFlag = flClay;
    }
    project.Calculate();
    const std::vector<SummaryLine> lines = ResultSummaryLines(project);
    QCOMPARE(ValueOf(lines, "Minimum Factor of Safety"), QStringLiteral("none assessed"));
    QCOMPARE(ValueOf(lines, "Layers with FS < 1"), QStringLiteral("none"));
  }

  // What the calculation did not take from the numbers is named: layers whose blow count is not
  // used, layers whose dry strain was held to its bound, and a profile reaching below 20 m.
  void NotesOfTheCalculation_data() {
    QTest::addColumn<bool>("si");
    QTest::newRow("English") << false;
    QTest::newRow("SI") << true;
  }

  void NotesOfTheCalculation() {
    QFETCH(bool, si);
    const long double unit = si ? 1.0L : 1 / 0.3048L;
    TLiqData project;
    project.SetUnits(si ? 1 : 0);
    if (si) project.SetSIDefaults();
    project.PGA = 0.75L;
    project.Magnitude = 7.5L;
    project.DesignGWT = 4 * unit;
    project.Layers.Clear();
    const struct {
      long double depth, n;
      TFlags flag;
    } rows[] = {{1.5L, 1, flUnsaturated}, {4, 12, flUnsaturated}, {9, 1, flUnreliable},
                {15, 14, flNone},         {18, 2, flUnreliable},  {24, 25, flNone}};
    for (const auto& row : rows) {
      TLayer* layer = project.Layers.AppendLayer();
      layer->BottomDepth = row.depth * unit;
      layer->NField = row.n;
      layer->FinesContent = 5;
      layer->EnergyRatio = 60;
      layer->LayerFlag = row.flag;
    }
    project.Calculate();
    const std::vector<SummaryLine> lines = ResultSummaryLines(project);
    QCOMPARE(ValueOf(lines, "No Settlement Computed"),
             QStringLiteral("3, 5 (Unreliable: the blow count is not used)"));
    QCOMPARE(ValueOf(lines, "Dry Strain Held to Its Bound"),
             QStringLiteral("1 (the largest reconsolidation strain of the sand)"));
    QCOMPARE(ValueOf(lines, si ? "Below 20 m" : "Below 20 m (65.6 ft)"),
             QStringLiteral("results deserve a site-response check"));

    // A shallow profile of ordinary layers has none of these lines.
    project.Layers.Delete(5);
    project.Layers.Delete(4);
    project.Layers.Delete(2);
    project.Layers.Delete(0);
    project.Calculate();
    const QStringList captions = Captions(ResultSummaryLines(project));
    QVERIFY(!captions.contains("No Settlement Computed"));
    QVERIFY(!captions.contains("Dry Strain Held to Its Bound"));
    QVERIFY(captions.filter("Below 20 m").isEmpty());
  }

  // The summary of another boring of the site is that boring's: as a project of its layers.
  void SummaryOfABoring() {
    TLiqData site;
    MakeCalculatedProfile(site, 5, false, true);
    TLiqData alone;
    MakeCalculatedProfile(alone, 14, false, true);
    TBoring second(&site);
    second.Layers.CopyFrom(alone.Layers);
    CalculateBoring(site, second);
    QCOMPARE(ResultSummaryLines(site, second), ResultSummaryLines(alone));
    QVERIFY(ResultSummaryLines(site) != ResultSummaryLines(alone));
  }

  // The result pages of that boring print its tables and indices, as a project of its layers.
  void ResultPagesOfABoring() {
    TLiqData site;
    MakeCalculatedProfile(site, 5, false, true);
    TLiqData alone;
    MakeCalculatedProfile(alone, 14, false, true);
    TBoring second(&site);
    second.Layers.CopyFrom(alone.Layers);
    CalculateBoring(site, second);
    QTemporaryDir dir;
    const auto print = [&](const QString& name, const TLiqData& project, const TBoring& boring) {
      const QString path = dir.filePath(name);
      {
        QPdfWriter writer(path);
        QPainter painter(&writer);
        ReportCanvas canvas(painter, writer);
        canvas.Start();
        PrintResultPages(canvas, project, boring, QStringLiteral("www.example.test"));
        canvas.Finish();
      }
      return PdfPageTexts(path).join(QLatin1Char('\f'));
    };
    const QString ofBoring = print(QStringLiteral("boring.pdf"), site, second);
    QCOMPARE(ofBoring, print(QStringLiteral("alone.pdf"), alone, alone.Boring));
    QVERIFY(ofBoring != print(QStringLiteral("site.pdf"), site, site.Boring));

    // The input pages of the boring: its layer table, summary and profile under the same texts.
    const ReportTexts texts = TextsFor(alone);
    const auto printInputs = [&](const QString& name, const TLiqData& project,
                                 const TBoring& boring) {
      const QString path = dir.filePath(name);
      {
        QPdfWriter writer(path);
        QPainter painter(&writer);
        ReportCanvas canvas(painter, writer);
        canvas.Start();
        PrintInputPages(canvas, project, boring, texts);
        canvas.Finish();
      }
      // Words only: the text's layout follows the whole page.
      return PdfPageTexts(path).join(QLatin1Char('\f')).simplified();
    };
    const QString inputsOfBoring = printInputs(QStringLiteral("in-boring.pdf"), site, second);
    QCOMPARE(inputsOfBoring, printInputs(QStringLiteral("in-alone.pdf"), alone, alone.Boring));
    QVERIFY(inputsOfBoring != printInputs(QStringLiteral("in-site.pdf"), site, site.Boring));
  }
};

QTEST_MAIN(ResultSummaryTest)
#include "ResultSummaryTest.moc"
