// The names the program proposes for the files it writes, and the typed names it refuses.
#include <QtTest>

#include "qtcommon/FileNameRules.h"

using namespace seismoterra;

class FileNameRulesTest : public QObject {
  Q_OBJECT

 private slots:
  void proposedProjectNames_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("projectName");
    QTest::addColumn<QString>("jobNumber");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("saved before") << "/jobs/quay.tvx"
                                  << "Quay"
                                  << "J1"
                                  << "/jobs/quay.tvx";
    QTest::newRow("nothing typed") << ""
                                   << ""
                                   << ""
                                   << "Untitled.tvx";
    QTest::newRow("project name") << ""
                                  << "Harbour quay"
                                  << "J1"
                                  << "Harbour quay.tvx";
    QTest::newRow("job number") << ""
                                << ""
                                << "2026-118"
                                << "2026-118.tvx";
    QTest::newRow("separators and wildcards") << ""
                                              << "a/b\\c*d?e:f\"g<h>i|j"
                                              << ""
                                              << "a-b-c-d-e-f-g-h-i-j.tvx";
    QTest::newRow("hidden-file dot and blanks") << ""
                                                << "  ..quay  "
                                                << ""
                                                << "quay.tvx";
    QTest::newRow("only unusable characters") << ""
                                              << "*?"
                                              << "J/2"
                                              << "J-2.tvx";
    QTest::newRow("control characters") << "" << QStringLiteral("a\tb\nc") << ""
                                        << "a-b-c.tvx";
    QTest::newRow("long name") << "" << QString(150, QLatin1Char('x')) << ""
                               << QString(100, QLatin1Char('x')) + ".tvx";
  }
  void proposedProjectNames() {
    QFETCH(QString, file);
    QFETCH(QString, projectName);
    QFETCH(QString, jobNumber);
    QFETCH(QString, proposed);
    QCOMPARE(ProposedProjectFileName(file, projectName, jobNumber), proposed);
  }

  void refusedNames_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("refused");
    QTest::newRow("plain") << "/home/e/quay.tvx" << false;
    QTest::newRow("blanks and dots") << "/home/e/site v2.1.tvx" << false;
    QTest::newRow("star") << "/home/e/*.tvx" << true;
    QTest::newRow("question mark") << "/home/e/site?.pdf" << true;
    QTest::newRow("backslash") << "/home/e/a\\b.csv" << true;
    QTest::newRow("star in a folder only") << "/home/e/*/quay.tvx" << false;
  }
  void refusedNames() {
    QFETCH(QString, path);
    QFETCH(bool, refused);
    const QString text = RefusedFileNameText(path);
    QCOMPARE(!text.isEmpty(), refused);
    if (refused) QVERIFY(text.contains(QFileInfo(path).fileName()));
  }
};

QTEST_MAIN(FileNameRulesTest)
#include "FileNameRulesTest.moc"
