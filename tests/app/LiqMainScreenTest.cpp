// The main window grows downward with its rows and results and is kept inside the screen's
// available area. The test runs on an offscreen screen of a laptop's size, 1366 x 768.
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include "LiqData.h"
#include "MainWindowHarness.h"
#include "ScreenFit.h"

using namespace seismoterra;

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

    TLiqData project;
    project.Layers.Clear();
    for (int i = 1; i <= 5; ++i) {
      TLayer* layer = project.Layers.AppendLayer();
      layer->MaterialType = lpmtGranularSoil;
      layer->BottomDepth = 4.0L * i;
      layer->NField = 10;
      layer->EnergyRatio = 60;
      layer->LayerFlag = i == 1 ? flUnsaturated : flNone;
    }
    const QString file = harness.Path(QStringLiteral("five.tvx"));
    project.SaveToFile(file.toStdString());
    QVERIFY(window.OpenProjectFile(file));
    QTest::mouseClick(window.Button2, Qt::LeftButton);
    QVERIFY(window.ResultsPanel->isVisible());

    QTRY_VERIFY(window.frameGeometry().height() > startHeight + 200);
    QTRY_VERIFY2(available.contains(window.frameGeometry()),
                 qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                                .arg(window.frameGeometry().x())
                                .arg(window.frameGeometry().y())
                                .arg(window.frameGeometry().width())
                                .arg(window.frameGeometry().height())));
  }
};

// The offscreen platform takes its screens from a configuration file named on start.
int main(int argc, char* argv[]) {
  QTemporaryDir folder;
  const QString config = folder.filePath(QStringLiteral("screens.json"));
  QFile file(config);
  if (!file.open(QIODevice::WriteOnly)) return 2;
  file.write(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 768,
                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  file.close();
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
  QApplication application(argc, argv);
  LiqMainScreenTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "LiqMainScreenTest.moc"
