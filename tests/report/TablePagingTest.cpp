// Where a table breaks between pages: whole where it fits, kept whole on a new page where asked,
// never fewer than three rows alone at either end of a break, at least one row on a new page.
#include <QtTest>

#include "report/TablePaging.h"

using namespace seismoterra;

class TablePagingTest : public QObject {
  Q_OBJECT

 private slots:
  void RowsOnThisPage_data() {
    QTest::addColumn<int>("rowsLeft");
    QTest::addColumn<int>("fitHere");
    QTest::addColumn<int>("fitFresh");
    QTest::addColumn<bool>("keepWhole");
    QTest::addColumn<int>("rows");
    QTest::newRow("fits") << 30 << 30 << 60 << true << 30;
    QTest::newRow("kept whole overleaf") << 30 << 28 << 60 << true << 0;
    QTest::newRow("split where not kept whole") << 30 << 20 << 60 << false << 20;
    QTest::newRow("longer than a page: split") << 80 << 20 << 60 << true << 20;
    QTest::newRow("two rows would follow alone") << 30 << 28 << 60 << false << 27;
    QTest::newRow("one row would follow alone") << 30 << 29 << 60 << false << 27;
    QTest::newRow("two rows would stay alone") << 30 << 2 << 60 << false << 0;
    QTest::newRow("nothing fits here") << 30 << 0 << 60 << false << 0;
    QTest::newRow("new page, longer than it") << 70 << 60 << 60 << false << 60;
    QTest::newRow("new page, two would follow") << 62 << 60 << 60 << true << 59;
    QTest::newRow("new page too short for three") << 10 << 2 << 2 << true << 2;
    QTest::newRow("new page holding nothing") << 10 << 0 << 0 << true << 1;
    QTest::newRow("a short table that does not fit") << 2 << 1 << 60 << false << 0;
  }

  void RowsOnThisPage() {
    QFETCH(int, rowsLeft);
    QFETCH(int, fitHere);
    QFETCH(int, fitFresh);
    QFETCH(bool, keepWhole);
    QFETCH(int, rows);
    QCOMPARE(seismoterra::RowsOnThisPage(rowsLeft, fitHere, fitFresh, keepWhole), rows);
  }
};

QTEST_MAIN(TablePagingTest)
#include "TablePagingTest.moc"
