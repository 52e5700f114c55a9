// Where a table's columns stand across the page: spread where there is room, narrowed in
// proportion down to their minimums where there is not, the widest narrowed below them only when
// even the minimums do not fit, and always side by side from the left edge within the room.
#include <QtTest>
#include <limits>
#include <vector>

#include "report/ColumnLayout.h"

using namespace seismoterra;

using Widths = std::vector<double>;
Q_DECLARE_METATYPE(Widths)

class ColumnLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void LayOutColumns_data() {
    QTest::addColumn<Widths>("naturals");
    QTest::addColumn<Widths>("minimums");
    QTest::addColumn<double>("room");
    QTest::addColumn<double>("spreadTo");
    QTest::addColumn<Widths>("widths");
    QTest::addColumn<bool>("cramped");
    const double unlimited = std::numeric_limits<double>::infinity();
    QTest::newRow("fits: spread to the cap, the rest of the room left over")
        << Widths{0.5, 0.6, 0.7} << Widths{0.3, 0.3, 0.3} << 7.0 << 1.0 << Widths{1, 1, 1} << false;
    QTest::newRow("fits: spread alike until the room is full")
        << Widths{0.5, 0.6, 0.5, 0.7} << Widths{0.3, 0.3, 0.3, 0.3} << 3.0 << 1.0
        << Widths{0.75, 0.75, 0.75, 0.75} << false;
    QTest::newRow("fits: a wide column keeps its width, the narrow ones level up")
        << Widths{0.4, 1.4, 0.6} << Widths{0.3, 0.3, 0.3} << 3.0 << 1.0 << Widths{0.8, 1.4, 0.8}
        << false;
    QTest::newRow("fits: a column wider than the cap is not narrowed")
        << Widths{1.5, 0.5} << Widths{0.3, 0.3} << 2.6 << 1.0 << Widths{1.5, 1.0} << false;
    QTest::newRow("fits: across the whole room")
        << Widths{0.3, 4.0, 0.6} << Widths{0.3, 0.3, 0.3} << 6.0 << unlimited
        << Widths{1.0, 4.0, 1.0} << false;
    QTest::newRow("fits exactly") << Widths{1, 2} << Widths{0.5, 0.5} << 3.0 << unlimited
                                  << Widths{1, 2} << false;
    QTest::newRow("must shrink: in proportion")
        << Widths{2, 2, 4} << Widths{0.5, 0.5, 0.5} << 4.0 << 1.0 << Widths{1, 1, 2} << false;
    QTest::newRow("must shrink: a column stops at its minimum, the others share the rest")
        << Widths{1, 3, 4} << Widths{0.9, 0.5, 0.5} << 4.0 << 1.0
        << Widths{0.9, 3 * 3.1 / 7, 4 * 3.1 / 7} << false;
    QTest::newRow("must shrink: the minimums fill the room")
        << Widths{2, 3} << Widths{1, 1} << 2.0 << 1.0 << Widths{1, 1} << false;
    QTest::newRow("a natural below the minimum counts as the minimum")
        << Widths{0.2, 1.0} << Widths{0.5, 0.2} << 1.2 << 1.0 << Widths{0.5, 0.7} << false;
    QTest::newRow("the minimums do not fit: the widest narrowed, the narrow ones kept")
        << Widths{0.5, 0.5, 3} << Widths{0.4, 0.4, 2} << 2.0 << 1.0 << Widths{0.4, 0.4, 1.2}
        << true;
    QTest::newRow("the minimums do not fit: all narrowed to one width")
        << Widths{2, 2, 3} << Widths{1, 1, 2} << 2.0 << 1.0 << Widths{2.0 / 3, 2.0 / 3, 2.0 / 3}
        << true;
    QTest::newRow("no room") << Widths{1, 1} << Widths{0.5, 0.5} << 0.0 << 1.0 << Widths{0, 0}
                             << true;
    QTest::newRow("no columns") << Widths{} << Widths{} << 5.0 << 1.0 << Widths{} << false;
  }

  void LayOutColumns() {
    QFETCH(Widths, naturals);
    QFETCH(Widths, minimums);
    QFETCH(double, room);
    QFETCH(double, spreadTo);
    QFETCH(Widths, widths);
    QFETCH(bool, cramped);
    std::vector<ColumnNeed> needs;
    for (std::size_t i = 0; i < naturals.size(); ++i) needs.push_back({naturals[i], minimums[i]});
    constexpr double kLeft = 0.5;
    const ColumnLayout layout = seismoterra::LayOutColumns(needs, kLeft, room, spreadTo);

    QCOMPARE(layout.Cramped, cramped);
    QCOMPARE(layout.Spans.size(), widths.size());
    constexpr double kHair = 1e-9;
    double x = kLeft;
    for (std::size_t i = 0; i < widths.size(); ++i) {
      const ColumnSpan& span = layout.Spans[i];
      QVERIFY2(std::abs(span.Width - widths[i]) < kHair,
               qPrintable(QStringLiteral("column %1: %2 wide").arg(i).arg(span.Width)));
      // Side by side: each column starts where the one before ends.
      QVERIFY(std::abs(span.Left - x) < kHair);
      x = span.Right();
    }
    QVERIFY(x <= kLeft + room + kHair);
  }
};

QTEST_MAIN(ColumnLayoutTest)
#include "ColumnLayoutTest.moc"
