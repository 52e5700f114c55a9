// The main window grows downward with its rows and results and is kept inside the screen's
// available area; its rows area shows more rows where the screen has room. The test runs on
// two offscreen screens: a laptop's, 1366 x 768 (the primary one), and a tall one, 1920 x 1080.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include "desktop/ScreenFit.h"
#include "engine/model/LiqData.h"
#include "tests/desktop/support/MainWindowHarness.h"
#include "tests/support/OffscreenScreens.h"

using namespace seismoterra;

namespace {

// Saves a project of granular layers, 4 ft each, the first above the water table.
QString SaveLayers(const WindowHarness& harness, int count) {
  TLiqData project;
  project.Layers.Clear();
  for (int i = 1; i <= count; ++i) {
    TLayer* layer = project.Layers.AppendLayer();
    layer->MaterialType = lpmtGranularSoil;
    layer->BottomDepth = 4.0L * i;
    layer->NField = 10;
    layer->EnergyRatio = 60;
    layer->LayerFlag = i == 1 ? flUnsaturated : flNone;
  }
  const QString file = harness.Path(QStringLiteral("layers-%1.tvx").arg(count));
  project.SaveToFile(file.toStdString());
  return file;
}

QScreen* ScreenNamed(const QString& name) {
  for (QScreen* screen : QGuiApplication::screens()) {
    if (screen->name() == name) return screen;
  }
  return nullptr;
}

QString Describe(const QRect& frame) {
  return QStringLiteral("frame %1,%2 %3x%4")
      .arg(frame.x())
      .arg(frame.y())
      .arg(frame.width())
      .arg(frame.height());
}

}  // namespace

class LiqMainScreenTest : public QObject {
  Q_OBJECT

 private slots:
  void positionInside_data() {
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QPoint>("position");
    // Available area: (0, 0) to (1365, 727), a task bar below it.
    QTest::newRow("inside stays") << QRect(100, 50, 900, 600) << QPoint(100, 50);
    QTest::newRow("bottom just inside") << QRect(100, 128, 900, 600) << QPoint(100, 128);
    QTest::newRow("grown past the bottom moves up")
        << QRect(100, 200, 900, 600) << QPoint(100, 128);
    QTest::newRow("taller than the area keeps the top")
        << QRect(100, 200, 900, 800) << QPoint(100, 0);
    QTest::newRow("left edge is kept") << QRect(-20, 300, 900, 600) << QPoint(-20, 128);
  }
  void positionInside() {
    QFETCH(QRect, frame);
    QFETCH(QPoint, position);
    QCOMPARE(PositionInside(frame, QRect(0, 0, 1366, 728)), position);
  }

  // Centred for two layers, then a 5-layer project calculated: the results stay on screen.
  void growingWindowStaysOnScreen() {
    WindowHarness harness;
    TestMainWindow& window = *harness.window;
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(available.size(), QSize(1366, 768));
    window.adjustSize();
    window.move(available.center() - window.rect().center());
    QVERIFY(harness.Show());
    const int startHeight = window.frameGeometry().height();

    QVERIFY(window.OpenProjectFile(SaveLayers(harness, 5)));
    QTest::mouseClick(window.Button2, Qt::LeftButton);
    QVERIFY(window.ResultsPanel->isVisible());

    QTRY_VERIFY(window.frameGeometry().height() > startHeight + 200);
    QTRY_VERIFY2(available.contains(window.frameGeometry()),
                 qPrintable(Describe(window.frameGeometry())));
  }

  void visibleRowCount_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("room");
    QTest::addColumn<int>("visible");
    // Rows of 30 pixels, at least 5.
    QTest::newRow("two rows, little room") << 2 << 0 << 2;
    QTest::newRow("five rows, little room") << 5 << 100 << 5;
    QTest::newRow("six rows, room for five") << 6 << 150 << 5;
    QTest::newRow("six rows, no room at all") << 6 << -40 << 5;
    QTest::newRow("twelve rows, room for all") << 12 << 360 << 12;
    QTest::newRow("twelve rows, a pixel short of all") << 12 << 359 << 11;
    QTest::newRow("twelve rows, room for many more") << 12 << 2000 << 12;
    QTest::newRow("sixty rows, room for seventeen and a half") << 60 << 525 << 17;
  }
  void visibleRowCount() {
    QFETCH(int, rows);
    QFETCH(int, room);
    QFETCH(int, visible);
    QCOMPARE(VisibleRowCount(rows, room, 30, 5), visible);
  }

  void rowsArea_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("layers");
    QTest::addColumn<bool>("allInView");
    QTest::newRow("laptop, 12 layers") << QStringLiteral("laptop") << 12 << false;
    QTest::newRow("tall screen, 12 layers") << QStringLiteral("tall") << 12 << true;
    QTest::newRow("tall screen, 60 layers") << QStringLiteral("tall") << 60 << false;
  }
  // The rows area shows all the layers where they fit the screen, else as many rows as fit
  // with the results shown, never fewer than five; "Scroll to see more data" shows exactly when
  // some rows are out of view; the calculated window stays on the screen.
  void rowsArea() {
    QFETCH(QString, screen);
    QFETCH(int, layers);
    QFETCH(bool, allInView);
    QScreen* target = ScreenNamed(screen);
    QVERIFY(target != nullptr);
    const QRect available = target->availableGeometry();
    WindowHarness harness;
    TestMainWindow& window = *harness.window;
    window.setScreen(target);
    window.adjustSize();
    window.move(available.center() - window.rect().center());
    QVERIFY(harness.Show());
    QCOMPARE(window.screen(), target);

    QVERIFY(window.OpenProjectFile(SaveLayers(harness, layers)));
    const int rowsHeight = window.ScrollBox1->height();
    QCOMPARE(rowsHeight % kRowHeight, 0);
    const int shown = rowsHeight / kRowHeight;
    QVERIFY2(shown >= kVisibleRows && shown <= layers, qPrintable(QString::number(shown)));
    QCOMPARE(shown == layers, allInView);
    QCOMPARE(window.lblMoreData->isVisible(), shown < layers);
    // Every row is in reach of the scroll bar, and the first one is in view.
    QScrollBar* bar = window.ScrollBox1->verticalScrollBar();
    QCOMPARE(bar->value(), 0);
    QVERIFY(bar->maximum() + rowsHeight >= layers * kRowHeight);

    QTest::mouseClick(window.Button2, Qt::LeftButton);
    QVERIFY(window.ResultsPanel->isVisible());
    // Showing the results leaves the rows as they were, and the window on the screen.
    QCOMPARE(window.ScrollBox1->height(), rowsHeight);
    QTRY_VERIFY2(available.contains(window.frameGeometry()),
                 qPrintable(Describe(window.frameGeometry())));
    // Rows are left out only where one more would not fit.
    if (shown < layers && shown > kVisibleRows) {
      QVERIFY(window.frameGeometry().height() + kRowHeight > available.height());
    }

    // A project of two layers takes two rows again.
    QVERIFY(window.OpenProjectFile(SaveLayers(harness, 2)));
    QCOMPARE(window.ScrollBox1->height(), 2 * kRowHeight);
    QVERIFY(window.lblMoreData->isHidden());
  }
};

// A laptop screen and a tall one beside it.
int main(int argc, char* argv[]) {
  return RunOnOffscreenScreens<LiqMainScreenTest>(
      argc, argv, R"([{"name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 768,
                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
                {"name": "tall", "x": 1366, "y": 0, "width": 1920, "height": 1080,
                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}])");
}

#include "LiqMainScreenTest.moc"
