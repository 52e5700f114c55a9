// The whole road of an update: the publisher's tool makes the version page, the archive and its
// signature; the main window's check reads the page from the loopback server, downloads,
// verifies, unpacks and starts the program, which writes a marker file; and the same with a
// tampered archive, which starts nothing.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "BackgroundUpdateCheck.h"
#include "CheckUpdates.h"
#include "FixedEnvironment.h"
#include "Globals.h"
#include "LiqMain.h"
#include "LoopbackServer.h"
#include "ScriptedPrompts.h"
#include "Settings.h"
#include "UpdateFailures.h"
#include "UpdateFixtures.h"

using namespace seismoterra;

namespace {

// The real main window with its version page on the loopback server; ending the program is
// recorded instead.
class UpdatingMainWindow : public TfrmLiqMain {
 public:
  UpdatingMainWindow(ScriptedPrompts& prompts, const FixedEnvironment& environment, QString page)
      : TfrmLiqMain(&prompts, nullptr, &environment), m_page(std::move(page)) {}

  QList<bool> checks;  // automatic?
  int programEnded = 0;
  bool BackgroundCheckRunning() const { return m_backgroundCheck && m_backgroundCheck->Running(); }
  TfrmCheckUpdates* Offer() const { return m_updateOffer; }

 protected:
  void StartUpdateCheck(bool automatic, const QString& /*versionPage*/) override {
    checks.append(automatic);
    TfrmLiqMain::StartUpdateCheck(automatic, m_page);
  }
  void EndProgramAfterUpdate() override { ++programEnded; }

 private:
  QString m_page;
};

// Closes an update window left open after its check has ended (a reported error).
void CloseFinishedUpdateWindows() {
  auto* window = qobject_cast<TfrmCheckUpdates*>(QApplication::activeModalWidget());
  if (window != nullptr && !window->Timer1->isActive() && !window->wupd.Busy()) {
    window->CloseBtn->click();
  }
}

}  // namespace

class UpdateEndToEndTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void signedUpdateIsStartedAndEndsTheProgram();
  void cancelledSaveQuestionStartsNothing();
  void tamperedArchiveStartsNothing();
  void automaticCheckShowsNoWindowForNoUpdate();
  void automaticCheckOffersWithoutTakingTheFocus();
  void publisherToolRefusesLinksAndBadKeys();

 private:
  // Runs the publisher's tool on a build folder whose program writes the marker.
  void Publish(const QString& version);
  QString Marker() const { return m_temp.filePath(QStringLiteral("marker.txt")); }
  QString UpdateFolder() const {
    return GetUserDataFolder(m_environment) + QStringLiteral("Update/");
  }

  QTemporaryDir m_temp;
  FixedEnvironment m_environment{m_temp.path()};
  std::unique_ptr<LoopbackServer> m_server;
  ScriptedPrompts m_prompts;
  std::unique_ptr<UpdatingMainWindow> m_window;
  QTimer m_closer;
};

void UpdateEndToEndTest::initTestCase() {
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                     m_temp.filePath(QStringLiteral("settings")));
  m_server = std::make_unique<LoopbackServer>();
  QVERIFY(m_server->Running());

  // The test run's own publisher key pair; the program trusts its public half.
  const TestKeyPair keys = MakeKeyPair();
  QFile secret(m_temp.filePath(QStringLiteral("publisher.key")));
  QVERIFY(secret.open(QIODevice::WriteOnly));
  secret.write(keys.secretKey.toBase64());
  secret.close();
  QSettings(QStringLiteral("Tellurivision"), QStringLiteral("Seismoterra"))
      .setValue(QStringLiteral("UpdatePublicKey"), keys.PublicKeyBase64());

  connect(&m_closer, &QTimer::timeout, this, &CloseFinishedUpdateWindows);
  m_closer.start(50);
}

void UpdateEndToEndTest::init() {
  m_prompts.Reset();
  QFile::remove(Marker());
  m_window = std::make_unique<UpdatingMainWindow>(m_prompts, m_environment,
                                                  m_server->Url(QStringLiteral("seisan.html")));
}

void UpdateEndToEndTest::cleanup() {
  m_window.reset();
}

void UpdateEndToEndTest::Publish(const QString& version) {
  const QString build = m_temp.filePath(QStringLiteral("build"));
  QDir(build).removeRecursively();
  QVERIFY(QDir().mkpath(build + QStringLiteral("/doc")));
  QFile readme(build + QStringLiteral("/doc/readme.txt"));
  QVERIFY(readme.open(QIODevice::WriteOnly));
  readme.write("Seismoterra " + version.toUtf8());
  readme.close();
  QFile program(build + QStringLiteral("/seismoterra-setup"));
  QVERIFY(program.open(QIODevice::WriteOnly));
  program.write(MarkerScript(Marker()));
  program.close();
  QVERIFY(program.setPermissions(program.permissions() | QFileDevice::ExeOwner));

  const QString baseUrl = m_server->Url(QString()).chopped(1);  // ".../files"
  const int exitCode = QProcess::execute(
      QStringLiteral(SEISMOTERRA_MAKE_UPDATE),
      {QStringLiteral("make"), QStringLiteral("--input"), build, QStringLiteral("--version"),
       version, QStringLiteral("--secret-key"), m_temp.filePath(QStringLiteral("publisher.key")),
       QStringLiteral("--base-url"), baseUrl, QStringLiteral("--out"), m_server->Path(QString()),
       QStringLiteral("--run-parameters"), QStringLiteral("--after-update")});
  QCOMPARE(exitCode, 0);
}

void UpdateEndToEndTest::signedUpdateIsStartedAndEndsTheProgram() {
  Publish(QStringLiteral("3.3.9"));
  m_window->SetModified(true);
  m_prompts.ExpectWarningYesNo(true).ExpectYesNoCancel(UserPrompts::Answer::No);
  m_window->ACheckUpdates->trigger();

  QVERIFY(m_prompts.AllAnswered());
  QCOMPARE(m_window->checks, QList<bool>{false});
  QCOMPARE(m_window->programEnded, 1);
  QTRY_COMPARE_WITH_TIMEOUT(QFileInfo::exists(Marker()), true, 10000);
  QFile marker(Marker());
  QVERIFY(marker.open(QIODevice::ReadOnly));
  QCOMPARE(marker.readAll().trimmed(), QByteArray("started --after-update"));
  QVERIFY(QFileInfo::exists(UpdateFolder() + QStringLiteral("seismoterra-update.zip")));
  QVERIFY(QFileInfo::exists(UpdateFolder() + QStringLiteral("TelluUpdate/doc/readme.txt")));
}

void UpdateEndToEndTest::cancelledSaveQuestionStartsNothing() {
  Publish(QStringLiteral("3.3.9"));
  m_window->SetModified(true);
  m_prompts.ExpectWarningYesNo(true).ExpectYesNoCancel(UserPrompts::Answer::Cancel);
  m_window->ACheckUpdates->trigger();

  QVERIFY(m_prompts.AllAnswered());
  QCOMPARE(m_window->programEnded, 0);
  QVERIFY(m_window->Modified());
  QTest::qWait(300);
  QVERIFY(!QFileInfo::exists(Marker()));
}

void UpdateEndToEndTest::tamperedArchiveStartsNothing() {
  Publish(QStringLiteral("3.3.9"));
  // One byte of the archive changed after signing.
  QFile archive(m_server->Path(QStringLiteral("seismoterra-update.zip")));
  QVERIFY(archive.open(QIODevice::ReadWrite));
  QByteArray bytes = archive.readAll();
  bytes[bytes.size() / 2] = char(bytes.at(bytes.size() / 2) ^ 0x01);
  archive.seek(0);
  archive.write(bytes);
  archive.close();

  m_prompts.ExpectWarningYesNo(true).ExpectError();
  m_window->ACheckUpdates->trigger();

  QVERIFY(m_prompts.AllAnswered());
  QCOMPARE(m_prompts.LastAsked().text, FileSignatureInvalidText());
  QCOMPARE(m_window->programEnded, 0);
  QVERIFY(!QFileInfo::exists(UpdateFolder() + QStringLiteral("seismoterra-update.zip")));
  QTest::qWait(300);
  QVERIFY(!QFileInfo::exists(Marker()));
}

// With "AutoUpdates" on, the main window's one-shot timer starts the check in the background;
// when the page offers nothing newer no window ever appears.
void UpdateEndToEndTest::automaticCheckShowsNoWindowForNoUpdate() {
  Publish(GetAppVersion());
  WriteAutoUpdateSetting(true);
  m_window->show();
  QTRY_COMPARE_WITH_TIMEOUT(m_window->checks, QList<bool>{true}, 10000);
  QTRY_VERIFY_WITH_TIMEOUT(!m_window->BackgroundCheckRunning(), 10000);
  QVERIFY(m_server->RequestLog().contains(QStringLiteral("seisan.html.sig")));
  QTest::qWait(50);  // the queued report of the finished check
  QVERIFY(m_prompts.Asked().isEmpty());
  QCOMPARE(m_window->programEnded, 0);
  QVERIFY(m_window->Offer() == nullptr);
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    QVERIFY(qobject_cast<TfrmCheckUpdates*>(widget) == nullptr || !widget->isVisible());
  }
}

// A newer version found in the background is offered in a window that leaves the keyboard with
// the field the user is typing in.
void UpdateEndToEndTest::automaticCheckOffersWithoutTakingTheFocus() {
  Publish(QStringLiteral("3.3.9"));
  WriteAutoUpdateSetting(true);
  m_window->show();
  QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
  m_window->Edit10->setFocus();
  QTRY_VERIFY_WITH_TIMEOUT(m_window->Offer() != nullptr, 10000);
  TfrmCheckUpdates* offer = m_window->Offer();
  QVERIFY(offer->isVisible());
  QVERIFY(!offer->isModal());
  QCOMPARE(offer->Label6->text(), QStringLiteral("New version: 3.3.9"));
  QVERIFY(m_prompts.Asked().isEmpty());
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Pacific "));
  QCOMPARE(QApplication::focusWidget(), m_window->Edit10);
  QVERIFY(m_window->Edit10->text().contains(QStringLiteral("Pacific ")));
  offer->CloseBtn->click();
  QVERIFY(!offer->isVisible());
  QCOMPARE(m_window->programEnded, 0);
}

// The publisher's tool packs no symbolic link and signs with nothing but an Ed25519 secret key.
void UpdateEndToEndTest::publisherToolRefusesLinksAndBadKeys() {
  QTemporaryDir work;
  const QString build = work.filePath(QStringLiteral("build"));
  QVERIFY(QDir().mkpath(build));
  QVERIFY(QFile::link(QStringLiteral("/etc/hostname"), build + QStringLiteral("/link")));
  QFile badKey(work.filePath(QStringLiteral("bad.key")));
  QVERIFY(badKey.open(QIODevice::WriteOnly));
  badKey.write("bm90IGEga2V5");
  badKey.close();
  const QString goodKey = m_temp.filePath(QStringLiteral("publisher.key"));
  const QString out = work.filePath(QStringLiteral("out"));
  const auto make = [&](const QString& key) {
    QProcess tool;
    tool.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    tool.start(
        QStringLiteral(SEISMOTERRA_MAKE_UPDATE),
        {QStringLiteral("make"), QStringLiteral("--input"), build, QStringLiteral("--version"),
         QStringLiteral("3.3.9"), QStringLiteral("--secret-key"), key, QStringLiteral("--base-url"),
         QStringLiteral("http://127.0.0.1/u"), QStringLiteral("--out"), out});
    tool.waitForFinished(30000);
    return tool.exitCode();
  };
  QCOMPARE(make(goodKey), 1);
  QVERIFY(QFile::remove(build + QStringLiteral("/link")));
  QCOMPARE(make(work.filePath(QStringLiteral("bad.key"))), 1);
  QVERIFY(!QFileInfo::exists(out + QStringLiteral("/seisan.html")));
}

QTEST_MAIN(UpdateEndToEndTest)
#include "UpdateEndToEndTest.moc"
