// The printed report's column headings: layers, the unit of N60 and the strains as decimals,
// everything else as the results table heads it.
#include <QtTest>

#include "report/ReportColumnHeadings.h"

using namespace seismoterra;

class ReportColumnHeadingsTest : public QObject {
  Q_OBJECT

 private slots:
  void headings_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("report");
    QTest::newRow("rows are layers") << int(ResultQuantity::SampleNumber) << "Sample #"
                                     << "Layer";
    QTest::newRow("N60 in blows per foot") << int(ResultQuantity::N60) << "N_60"
                                           << "N_60_, blows/ft";
    QTest::newRow("limiting strain") << int(ResultQuantity::GammaLim) << "Lim. Shear Strain, !glim"
                                     << "!glim (decimal)";
    QTest::newRow("maximum strain") << int(ResultQuantity::GammaMax) << "Max. Shear Strain, !gmax"
                                    << "!gmax (decimal)";
    QTest::newRow("volumetric strain") << int(ResultQuantity::EpsV) << "Vert. Consol. Str, !eV"
                                       << "!eV (decimal)";
    QTest::newRow("others unchanged") << int(ResultQuantity::Depth) << "Depth, ft"
                                      << "Depth, ft";
  }
  void headings() {
    QFETCH(int, column);
    QFETCH(QString, table);
    QFETCH(QString, report);
    QCOMPARE(ReportColumnHeading(static_cast<ResultQuantity>(column), table), report);
  }
};

QTEST_MAIN(ReportColumnHeadingsTest)
#include "ReportColumnHeadingsTest.moc"
