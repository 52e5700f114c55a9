// Same file, same answer: every file of a corpus is opened in the main window, calculated with
// "Calculate Results" and printed, and given to the command-line tool's "calc --json" and
// "report". The results must be the same to the last digit and the reports the same text: the
// inputs printed and the results printed.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "desktop/WindowReportTexts.h"
#include "engine/io/export/JsonOutput.h"
#include "engine/model/LiqData.h"
#include "report/ReportRun.h"
#include "tests/desktop/support/MainWindowHarness.h"
#include "tests/report/support/PdfReader.h"

using namespace seismoterra;

namespace {

struct CliRun {
  int ExitCode = -1;
  QString Out;
  QString Err;
};

CliRun RunCli(const QStringList& arguments) {
  QProcess process;
  process.start(QStringLiteral(SEISMOTERRA_CLI), arguments);
  process.waitForFinished(120000);
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

// The coastal example changed by one of the cases below.
struct Variant {
  const char* Name;
  std::function<void(TLiqData&)> Change;
};

const Variant kVariants[] = {
    {"flag-off-at-design-gwt",
     [](TLiqData& p) {
       // The second layer ends at the design groundwater depth, its flag cleared.
       p.DesignGWT = p.Layers[1]->BottomDepth;
       p.Layers[0]->LayerFlag = flNone;
       p.Layers[1]->LayerFlag = flNone;
     }},
    {"bottom-above-the-one-before",
     [](TLiqData& p) { p.Layers[2]->BottomDepth = p.Layers[1]->BottomDepth - 1; }},
    {"unit-weight-below-too-small", [](TLiqData& p) { p.UnitWeightBelow = p.UnitWeightAbove + 1; }},
    {"more-decimals-than-shown",
     [](TLiqData& p) {
       p.PGA = 0.4567L;
       p.Magnitude = 7.25L;
       p.Layers[0]->BottomDepth += 0.004L;
       p.Layers[2]->NField = 12.6L;
       p.Layers[3]->FinesContent = 17.5L;
     }},
    {"si-holding-english-numbers", [](TLiqData& p) { p.SetUnits(1); }},
    {"design-gwt-below-the-profile", [](TLiqData& p) { p.DesignGWT = p.TotalDepth() + 10; }},
    {"fields-left-at-zero",
     [](TLiqData& p) {
       p.PGA = 0;
       p.Layers[1]->NField = 0;
       p.Layers[2]->EnergyRatio = 0;
     }},
    {"an-input-that-is-no-number",
     [](TLiqData& p) { p.SiteGWT = std::numeric_limits<long double>::quiet_NaN(); }},
    {"one-layer",
     [](TLiqData& p) {
       while (p.Layers.Count() > 1) p.Layers.Delete(p.Layers.Count() - 1);
     }},
    {"unit-byte-other-than-0-and-1", [](TLiqData& p) { p.Units = 3; }},
};

}  // namespace

class SameAnswerTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(m_dir.isValid());
    for (const QFileInfo& example :
         QDir(QStringLiteral(SEISMOTERRA_EXAMPLES)).entryInfoList({QStringLiteral("*.tvx")})) {
      m_corpus.append(example.absoluteFilePath());
    }
    QVERIFY(m_corpus.size() >= 3);
    const std::string coastal = std::string(SEISMOTERRA_EXAMPLES) + "/coastal-sand-english.tvx";
    for (const Variant& variant : kVariants) {
      TLiqData project;
      project.LoadFromFile(coastal);
      variant.Change(project);
      const QString path = m_dir.filePath(QLatin1String(variant.Name) + QStringLiteral(".tvx"));
      project.SaveToFile(path.toStdString());
      m_corpus.append(path);
    }
  }

  void windowAndCommandLineAgree_data() {
    QTest::addColumn<QString>("file");
    for (const QString& file : m_corpus) {
      QTest::newRow(qPrintable(QFileInfo(file).completeBaseName())) << file;
    }
  }

  void windowAndCommandLineAgree() {
    QFETCH(QString, file);
    const CliRun calc = RunCli({QStringLiteral("calc"), file, QStringLiteral("--json")});

    // Both say which values the rules changed, in the same words. The window leaves the
    // groundwater depths to its calculation, which says so in the status bar.
    const QString prefix = file + QStringLiteral(": notice: ");
    QStringList cliNotices;
    for (const QString& line : calc.Err.split(QLatin1Char('\n'))) {
      if (line.startsWith(prefix) &&
          !line.endsWith(QStringLiteral("(below the bottom of the profile)")))
        cliNotices.append(line.mid(prefix.size()));
    }
    WindowHarness harness;
    TestMainWindow& window = *harness.window;
    if (!cliNotices.isEmpty()) harness.prompts.ExpectWarning();
    QVERIFY(window.OpenProjectFile(file));
    QVERIFY(harness.AllAnswered());
    if (!cliNotices.isEmpty()) {
      QStringList windowNotices = harness.prompts.LastAsked().text.split(QLatin1Char('\n'));
      windowNotices.remove(0, 2);  // the file's name and the heading
      QCOMPARE(windowNotices, cliNotices);
    }
    const bool calculated = window.Button2Click();

    // The results: the window's project written by the command line's own JSON writer.
    QCOMPARE(calc.ExitCode, calculated ? 0 : 3);
    if (!calculated) return;  // both refuse the same project
    std::string windowJson;
    AppendResultsJson(window.Project(), {}, windowJson);
    QCOMPARE(calc.Out, QString::fromStdString(windowJson));

    // The printed report: the inputs it prints and the results, page by page.
    const QString windowPdf = harness.Path(QStringLiteral("window.pdf"));
    WriteReportPdf(windowPdf, window.Project(), ReportTextsOfWindow(window));
    const QString cliPdf = harness.Path(QStringLiteral("cli.pdf"));
    const CliRun report = RunCli({QStringLiteral("report"), file, QStringLiteral("-o"), cliPdf});
    QVERIFY2(report.ExitCode == 0, qPrintable(report.Err));
    const QStringList windowPages = PdfPageTexts(windowPdf);
    const QStringList cliPages = PdfPageTexts(cliPdf);
    QVERIFY(!windowPages.isEmpty());
    QCOMPARE(cliPages.size(), windowPages.size());
    for (int page = 0; page < windowPages.size(); ++page) {
      QCOMPARE(cliPages[page], windowPages[page]);
    }
  }

  // The first case of the corpus shows the rule at work: the layer that ends at the design
  // groundwater depth is not assessed, wherever it is calculated.
  void layerAtTheDesignWaterTableIsNotAssessed() {
    const QString file = m_dir.filePath(QStringLiteral("flag-off-at-design-gwt.tvx"));
    const CliRun calc = RunCli({QStringLiteral("calc"), file, QStringLiteral("--json")});
    QCOMPARE(calc.ExitCode, 0);
    QVERIFY2(calc.Out.contains(QStringLiteral("\"Flag\": \"Unsaturated\"")), qPrintable(calc.Out));
    const CliRun show = RunCli({QStringLiteral("show"), file, QStringLiteral("--json")});
    // "show" prints the file as stored.
    QVERIFY(show.Out.contains(QStringLiteral("\"LayerFlagName\": \"\"")) ||
            show.Out.contains(QStringLiteral("\"LayerFlagName\": \"None\"")));
  }

 private:
  QTemporaryDir m_dir;
  QStringList m_corpus;
};

QTEST_MAIN(SameAnswerTest)
#include "SameAnswerTest.moc"
