// The report's texts: what the main window gives from its controls equals what a project gives
// with the window's captions and number texts (report/ProjectReportTexts), so the window and the
// command line print the same report.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "desktop/Globals.h"
#include "desktop/Settings.h"
#include "desktop/WindowReportTexts.h"
#include "engine/model/LiqData.h"
#include "report/ReportTexts.h"
#include "tests/desktop/support/MainWindowHarness.h"

using namespace seismoterra;

class WindowReportTextsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { m_harness = std::make_unique<WindowHarness>(); }
  void cleanup() { m_harness.reset(); }

  void WindowAndProjectGiveTheSameTexts_data() {
    QTest::addColumn<QString>("example");
    QTest::newRow("English, sloping ground") << QStringLiteral("coastal-sand-english.tvx");
    QTest::newRow("SI, level ground") << QStringLiteral("river-terrace-si.tvx");
    QTest::newRow("English, logo") << QStringLiteral("tank-pad-english.tvx");
  }

  void WindowAndProjectGiveTheSameTexts() {
    QFETCH(QString, example);
    TestMainWindow& window = *m_harness->window;
    QVERIFY(window.OpenProjectFile(QStringLiteral(SEISMOTERRA_EXAMPLES "/") + example));
    QVERIFY(window.Button2Click());
    const ReportTexts fromWindow = ReportTextsOfWindow(window);
    const ReportTexts fromProject =
        ReportTextsOfProject(window.Project(), GetAppVersion(), MakerWebSiteHost());
    QCOMPARE(fromWindow.Header[0].Value, fromProject.Header[0].Value);
    QCOMPARE(fromWindow.Header[4].Value, fromProject.Header[4].Value);
    QCOMPARE(fromWindow.LeftParameters[2].Value, fromProject.LeftParameters[2].Value);
    QCOMPARE(fromWindow.RightParameters[3].Unit, fromProject.RightParameters[3].Unit);
    QCOMPARE(fromWindow.Settlement.Value, fromProject.Settlement.Value);
    QCOMPARE(fromWindow.Lateral.Visible, fromProject.Lateral.Visible);
    QCOMPARE(fromWindow.LogoControlSize, fromProject.LogoControlSize);
    QVERIFY(fromWindow == fromProject);
    QCOMPARE(fromWindow.UnitsText,
             window.Project().IsSI() ? QStringLiteral("SI") : QStringLiteral("English"));
  }

  // The report follows the window: a caption changed on screen is printed as shown.
  void TextsAreTakenAtTheMomentOfPrinting() {
    TestMainWindow& window = *m_harness->window;
    QVERIFY(
        window.OpenProjectFile(QStringLiteral(SEISMOTERRA_EXAMPLES "/coastal-sand-english.tvx")));
    window.Edit10->setText(QStringLiteral("Typed, not yet stored"));
    QCOMPARE(ReportTextsOfWindow(window).Header[0].Value, QStringLiteral("Typed, not yet stored"));
    QCOMPARE(ReportTextsOfWindow(window).Settlement.Caption, window.Label37->text());
  }

 private:
  std::unique_ptr<WindowHarness> m_harness;
};

QTEST_MAIN(WindowReportTextsTest)
#include "WindowReportTextsTest.moc"
