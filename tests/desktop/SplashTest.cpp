// The splash window: look, centring, the two-second timer and closing on a click.
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include "desktop/Splash.h"

using namespace seismoterra;

namespace {

// Runs the deferred deletion that closing a self-freeing window posts.
void ProcessDeletes() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

class SplashTest : public QObject {
  Q_OBJECT

 private slots:
  void layout();
  void timerClosesAfterTwoSeconds();
  void clickCloses_data();
  void clickCloses();
};

void SplashTest::layout() {
  auto* splash = new TfrmSplash;
  const QPointer<TfrmSplash> guard(splash);
  splash->show();
  QVERIFY(QTest::qWaitForWindowExposed(splash));

  QVERIFY(splash->windowFlags().testFlag(Qt::FramelessWindowHint));
  QVERIFY(splash->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  QVERIFY(splash->testAttribute(Qt::WA_DeleteOnClose));
  QCOMPARE(splash->size(), QSize(385, 445));
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  QVERIFY((splash->frameGeometry().center() - screen.center()).manhattanLength() <= 2);

  QCOMPARE(splash->Image1->geometry(), QRect(5, 5, 375, 340));
  QVERIFY(!splash->Image1->pixmap().isNull());  // the picture supplied with the program
  QVERIFY(splash->Image1->hasScaledContents());

  QCOMPARE(splash->Label1->text(), QStringLiteral("Seismoterraprofilanalyzer"));
  QVERIFY(splash->Label1->font().bold());
  QCOMPARE(splash->Label1->font().pixelSize(), 29);
  QCOMPARE(splash->Label1->y(), 345 + 8);
  // The whole title is visible.
  QVERIFY(QFontMetrics(splash->Label1->font()).horizontalAdvance(splash->Label1->text()) <=
          splash->Label1->width());
  QVERIFY(splash->Label1->geometry().right() < 385);

  QVERIFY(splash->Label2->text().contains("Tellurivision"));
  QCOMPARE(splash->Label2->font().pixelSize(), 11);
  QCOMPARE(splash->Label2->cursor().shape(), Qt::PointingHandCursor);
  QCOMPARE(splash->Label2->y(), splash->Label1->geometry().bottom() + 1 + 8);
  QVERIFY(splash->Label2->geometry().bottom() < 445);

  splash->close();
  ProcessDeletes();
  QVERIFY(guard.isNull());
}

void SplashTest::timerClosesAfterTwoSeconds() {
  auto* splash = new TfrmSplash;
  const QPointer<TfrmSplash> guard(splash);
  splash->show();
  QCOMPARE(splash->Timer1->interval(), 2000);
  QVERIFY(splash->Timer1->isSingleShot());
  QVERIFY(splash->Timer1->isActive());  // running from creation

  QVERIFY(QMetaObject::invokeMethod(splash->Timer1, "timeout"));  // as if two seconds passed

  QVERIFY(!splash->isVisible());
  ProcessDeletes();
  QVERIFY(guard.isNull());  // the window freed itself
}

void SplashTest::clickCloses_data() {
  QTest::addColumn<QString>("target");
  QTest::newRow("picture") << "Image1";
  QTest::newRow("title") << "Label1";
  QTest::newRow("notice") << "Label2";
}

void SplashTest::clickCloses() {
  QFETCH(QString, target);
  auto* splash = new TfrmSplash;
  const QPointer<TfrmSplash> guard(splash);
  splash->show();
  QVERIFY(QTest::qWaitForWindowExposed(splash));
  auto* label = splash->findChild<QLabel*>(target);
  QVERIFY(label != nullptr);

  QTest::mouseClick(label, Qt::LeftButton);

  QVERIFY(!splash->isVisible());
  ProcessDeletes();
  QVERIFY(guard.isNull());
}

QTEST_MAIN(SplashTest)
#include "SplashTest.moc"
