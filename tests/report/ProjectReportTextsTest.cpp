// The report's texts of a project, made without a window: the main window's captions, the
// project's number texts and unit words, and the version and web site the caller hands in. That
// they equal the window's own texts is tested with the window (tests/desktop).
#include <QtTest>

#include "engine/model/LiqData.h"
#include "engine/text/MainCaptions.h"
#include "report/ProjectReportTexts.h"
#include "tests/report/support/ReportFixtures.h"

using namespace seismoterra;
using namespace seismoterra::testing;

class ProjectReportTextsTest : public QObject {
  Q_OBJECT

 private slots:
  void TextsOfTheProject_data() {
    QTest::addColumn<bool>("si");
    QTest::addColumn<bool>("sloping");
    QTest::addColumn<QString>("units");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("settlement");
    QTest::newRow("English, sloping ground") << false << true << "English"
                                             << "ft"
                                             << "in";
    QTest::newRow("SI, level ground") << true << false << "SI"
                                      << "m"
                                      << "mm";
  }

  void TextsOfTheProject() {
    QFETCH(bool, si);
    QFETCH(bool, sloping);
    QFETCH(QString, units);
    QFETCH(QString, length);
    QFETCH(QString, settlement);
    TLiqData project;
    MakeCalculatedProfile(project, 6, si, sloping);
    const ReportTexts texts =
        ReportTextsOfProject(project, QStringLiteral("1.2.3"), QStringLiteral("www.given.example"));

    QCOMPARE(texts.Version, QStringLiteral("1.2.3"));
    QCOMPARE(texts.WebSite, QStringLiteral("www.given.example"));
    QCOMPARE(texts.Header[0].Caption, QLatin1String(caption::Organization));
    QCOMPARE(texts.Header[0].Value, QStringLiteral("Report Test Engineering"));
    QCOMPARE(texts.Header[2].Caption, QLatin1String(caption::JobNumber));
    QCOMPARE(texts.UnitsText, units);
    QCOMPARE(texts.LeftParameters[2].Caption, QLatin1String(caption::TotalDepth));
    QCOMPARE(texts.LeftParameters[2].Unit, length);
    QCOMPARE(texts.RightParameters[2], ReportPair{});  // the unit weight caption's line
    QCOMPARE(texts.Sloping, sloping);
    QCOMPARE(texts.Settlement.Caption, QLatin1String(caption::Settlement));
    QCOMPARE(texts.Settlement.Unit, settlement);
    QVERIFY(!texts.Settlement.Value.isEmpty());
    // The lateral displacement's line is there only where its results are shown.
    QCOMPARE(texts.Lateral.Visible, sloping);
    QCOMPARE(texts.Lateral.Unit, length);
  }

  void LogoControlFollowsThePicture() {
    QCOMPARE(LogoControlSize(400, 100), QSize(173, 73));
    QCOMPARE(LogoControlSize(100, 100), QSize(73, 73));
    QCOMPARE(LogoControlSize(0, 0), QSize(0, 73));
  }
};

QTEST_MAIN(ProjectReportTextsTest)
#include "ProjectReportTextsTest.moc"
