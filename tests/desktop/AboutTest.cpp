// The About box: texts, positions, the maker's link and closing with OK, Enter or Esc.
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include "desktop/About.h"
#include "desktop/AppVersion.h"
#include "desktop/DesktopOpen.h"
#include "tests/support/FixedEnvironment.h"
#include "tests/support/ScriptedPrompts.h"

using namespace seismoterra;

class AboutTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();

  void layout();
  void linkOpensTheHomePage();
  void linkWithoutBrowserSaysSo();
  void closesWithOK_data();
  void closesWithOK();
  void showAboutBoxIsModal();

 private:
  QTemporaryDir m_settings;
  FixedEnvironment m_environment;
};

void AboutTest::initTestCase() {
  // The home page comes from the settings; keep them away from the user's.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
}

void AboutTest::layout() {
  TfrmAbout dialog;
  QCOMPARE(dialog.windowTitle(), QStringLiteral("About"));
  QCOMPARE(dialog.size(), QSize(390, 307));
  QCOMPARE(dialog.minimumSize(), dialog.maximumSize());

  QCOMPARE(dialog.TitleLabel->text(), QStringLiteral("Seismoterraprofilanalyzer"));
  QCOMPARE(dialog.TitleLabel->pos(), QPoint(24, 24));
  QVERIFY(dialog.TitleLabel->font().bold());
  QCOMPARE(dialog.TitleLabel->font().pixelSize(), 19);
  QVERIFY(dialog.TitleLabel->geometry().right() < 390);

  QCOMPARE(dialog.VersionLabel->text(), QStringLiteral("Version %1.%2.%3")
                                            .arg(SEISMOTERRA_VERSION_MAJOR)
                                            .arg(SEISMOTERRA_VERSION_MINOR)
                                            .arg(SEISMOTERRA_VERSION_PATCH));
  QCOMPARE(dialog.VersionLabel->pos(), QPoint(24, 53));
  QVERIFY(dialog.VersionLabel->geometry().top() > dialog.TitleLabel->geometry().bottom());

  QCOMPARE(dialog.LinkLabel->pos(), QPoint(24, 307 - 71));
  QVERIFY(dialog.LinkLabel->text().contains("Tellurivision"));
  QCOMPARE(dialog.LinkLabel->palette().color(QPalette::WindowText), QColor(Qt::blue));
  QCOMPARE(dialog.LinkLabel->cursor().shape(), Qt::PointingHandCursor);
  QVERIFY(dialog.LinkLabel->geometry().bottom() < dialog.Separator->y());

  QCOMPARE(dialog.Separator->frameShape(), QFrame::HLine);
  QCOMPARE(dialog.Separator->x(), 8);
  QCOMPARE(dialog.Separator->width(), 390 - 16);
  QCOMPARE(dialog.Separator->y(), 307 - 48);

  QCOMPARE(dialog.OKButton->text(), QStringLiteral("OK"));
  QCOMPARE(dialog.OKButton->size(), QSize(75, 25));
  const int leftGap = dialog.OKButton->x();
  const int rightGap = 390 - dialog.OKButton->geometry().right() - 1;
  QVERIFY(qAbs(leftGap - rightGap) <= 1);  // centred
  QCOMPARE(dialog.OKButton->geometry().bottom() + 1, 307 - 12);
  QVERIFY(dialog.OKButton->isDefault());
}

void AboutTest::linkOpensTheHomePage() {
  m_environment.urlsOpened.clear();
  TfrmAbout dialog(nullptr, &m_environment);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));

  QTest::mouseClick(dialog.LinkLabel, Qt::LeftButton);

  QCOMPARE(m_environment.urlsOpened, QList<QUrl>{QUrl("https://www.tellurivision.example")});
  QVERIFY(dialog.isVisible());  // the link does not close the box
}

void AboutTest::linkWithoutBrowserSaysSo() {
  FixedEnvironment noBrowser;
  noBrowser.desktopCanOpen = false;
  ScriptedPrompts prompts;
  prompts.ExpectWarning();
  TfrmAbout dialog(nullptr, &noBrowser, &prompts);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));

  QTest::mouseClick(dialog.LinkLabel, Qt::LeftButton);

  QVERIFY(prompts.AllAnswered());
  QCOMPARE(prompts.LastAsked().text, CannotOpenText(QUrl("https://www.tellurivision.example")));
  QVERIFY(dialog.isVisible());
}

void AboutTest::closesWithOK_data() {
  QTest::addColumn<int>("key");  // 0: click the button
  QTest::newRow("OK button") << 0;
  QTest::newRow("Enter") << int(Qt::Key_Return);
  QTest::newRow("Esc") << int(Qt::Key_Escape);
}

void AboutTest::closesWithOK() {
  QFETCH(int, key);
  TfrmAbout dialog;
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  dialog.setResult(-1);

  if (key == 0) {
    dialog.OKButton->click();
  } else {
    QTest::keyClick(&dialog, Qt::Key(key));
  }

  QVERIFY(!dialog.isVisible());
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void AboutTest::showAboutBoxIsModal() {
  bool wasModal = false;
  QTimer::singleShot(0, [&wasModal] {
    auto* dialog = qobject_cast<TfrmAbout*>(QApplication::activeModalWidget());
    wasModal = dialog != nullptr;
    if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) modal->accept();
  });
  ShowAboutBox(nullptr);  // returns once the box is closed
  QVERIFY(wasModal);
}

QTEST_MAIN(AboutTest)
#include "AboutTest.moc"
