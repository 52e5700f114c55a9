// The report run's windows: the "Output Options" choice and its default PDF file, the
// "Report Status" texts, and a report produced to a PDF file through them.
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "PdfReader.h"
#include "ReportFixtures.h"
#include "ReportOutput.h"

using namespace seismoterra;
using namespace seismoterra::testing;

class ReportOutputTest : public QObject {
  Q_OBJECT

 private slots:
  void DefaultPdfIsNamedAfterTheProject_data() {
    QTest::addColumn<QString>("project");
    QTest::addColumn<QString>("expected");
    QTest::newRow("saved") << "/home/e/Jobs/Harbour quay.tvx"
                           << "/home/e/Jobs/Harbour quay.pdf";
    QTest::newRow("dots in the name") << "/p/site.v2.tvx"
                                      << "/p/site.v2.pdf";
    QTest::newRow("never saved") << ""
                                 << "/docs/Seismoterraprofilanalyzer/Report.pdf";
  }

  void DefaultPdfIsNamedAfterTheProject() {
    QFETCH(QString, project);
    QFETCH(QString, expected);
    QCOMPARE(DefaultReportFileName(project, QStringLiteral("/docs/Seismoterraprofilanalyzer/")),
             expected);
  }

  void OutputOptionsGiveTheChoice() {
    TReportOutputDialog dialog(nullptr, QStringLiteral("/tmp/quay.pdf"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Output Options"));
    QVERIFY(dialog.rbPreview->isChecked());
    QCOMPARE(dialog.Output().Kind, TReportOutput::TKind::Preview);
    QVERIFY(!dialog.edFileName->isEnabled());

    dialog.rbFile->setChecked(true);
    QVERIFY(dialog.edFileName->isEnabled());
    dialog.cmbPaper->setCurrentIndex(dialog.cmbPaper->findText(QStringLiteral("Letter")));
    TReportOutput output = dialog.Output();
    QCOMPARE(output.Kind, TReportOutput::TKind::PdfFile);
    QCOMPARE(output.FileName, QStringLiteral("/tmp/quay.pdf"));
    QCOMPARE(output.Paper, QPageSize::Letter);

    dialog.edFileName->setText(QStringLiteral("/tmp/other"));
    QCOMPARE(dialog.Output().FileName, QStringLiteral("/tmp/other.pdf"));
    dialog.edFileName->clear();
    QVERIFY(!dialog.btnOk->isEnabled());
  }

  void StatusShowsThePage() {
    TReportStatus status(nullptr, QStringLiteral("Generating page %p"));
    QCOMPARE(status.windowTitle(), QStringLiteral("Report Status"));
    status.ShowPage(3);
    QCOMPARE(status.Text(), QStringLiteral("Generating page 3"));
  }

  void ProducesThePdfFile() {
    QTemporaryDir dir;
    TLiqData project;
    MakeCalculatedProfile(project, 12, false, true);
    TReportOutput output;
    output.Kind = TReportOutput::TKind::PdfFile;
    output.FileName = dir.filePath(QStringLiteral("quay.pdf"));
    output.Paper = QPageSize::Letter;
    ProduceReport(nullptr, output, project, TextsFor(project));
    QCOMPARE(qRound(PdfPageSize(output.FileName).height()), 792);
    QCOMPARE(PdfPageCount(output.FileName), 6);

    // A file that cannot be written is reported, and nothing is left behind.
    output.FileName = dir.filePath(QStringLiteral("missing/quay.pdf"));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             ProduceReport(nullptr, output, project, TextsFor(project)));
    QVERIFY(!QFileInfo::exists(output.FileName));
  }
};

QTEST_MAIN(ReportOutputTest)
#include "ReportOutputTest.moc"
