// The whole road of an update: the publisher's tool makes the version page, the archive and its
// signature; the main window's check reads the page from the loopback server, downloads,
// verifies, unpacks and starts the program, which writes a marker file; and the same with a
// tampered archive, which starts nothing.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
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

#include "desktop/Globals.h"
#include "desktop/LiqMain.h"
#include "desktop/Settings.h"
#include "tests/support/FixedEnvironment.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/update/support/LoopbackServer.h"
#include "tests/update/support/UpdateFixtures.h"
#include "update/BackgroundUpdateCheck.h"
#include "update/CheckUpdates.h"
#include "update/UpdateFailures.h"
#include "update/UpdateSignature.h"

using namespace seismoterra;

namespace {

// The real main window with its version page on the loopback server; ending the program is
// recorded instead.
class UpdatingMainWindow : public TfrmLiqMain {
 public:
  // The base class keeps pointers to the prompts and the environment, so both must outlive the
  // window. It has no parent widget, which leaves ownership with the test's unique_ptr.
  UpdatingMainWindow(ScriptedPrompts& prompts, const FixedEnvironment& environment, QString page)
      : TfrmLiqMain(&prompts, nullptr, &environment), m_page(std::move(page)) {}

  // One entry for each StartUpdateCheck call, in order, so comparing the whole list proves both
  // the kind of check and that it ran once.
  QList<bool> checks;  // automatic?
  int programEnded = 0;
  // Also false before a background check has been created. Wait for an entry in checks first, or
  // "not started yet" reads as "finished".
  bool BackgroundCheckRunning() const { return m_backgroundCheck && m_backgroundCheck->Running(); }
  TfrmCheckUpdates* Offer() const { return m_updateOffer; }

 protected:
  // Records the call first, then runs the real check on m_page in place of the address passed in,
  // so the check goes to the loopback server.
  void StartUpdateCheck(bool automatic, const QString& /*versionPage*/) override {
    checks.append(automatic);
    TfrmLiqMain::StartUpdateCheck(automatic, m_page);
  }
  // Does not call the base method: the test process has to live on to check what happened.
  void EndProgramAfterUpdate() override { ++programEnded; }

 private:
  QString m_page;
};

// The default exitCode of -1 means the tool gave no exit code of its own: it did not start,
// crashed or ran out of time. Tests of a refusal therefore ask for a code above 0, not just a
// nonzero one.
struct ToolRun {
  int exitCode = -1;
  QString errors;  // standard error
};

ToolRun RunPublisherTool(const QStringList& arguments) {
  QProcess tool;
  tool.start(QStringLiteral(SEISMOTERRA_MAKE_UPDATE), arguments);
  // A tool that cannot be started also ends here, because waitForFinished then returns false. One
  // still running after 30 seconds is killed when the QProcess is destroyed.
  if (!tool.waitForFinished(30000) || tool.exitStatus() != QProcess::NormalExit) return {};
  return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardError())};
}

// Every file and folder under folder, by relative path.
QStringList TreeOf(const QString& folder) {
  QStringList tree;
  // Hidden and System entries are included so that dot files and dangling links left behind by the
  // tool show up in a comparison.
  QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) tree.append(QDir(folder).relativeFilePath(it.next()));
  // QDirIterator promises no order. Sorting makes two trees comparable with ==; capitals sort
  // before small letters, so "Release.ZIP" comes before "seisan.html".
  tree.sort();
  return tree;
}

// Closes an update window left open after its check has ended (a reported error).
void CloseFinishedUpdateWindows() {
  // Looks at the active modal window alone, so the non-modal offer of a background check is left
  // open. The cast gives null both when there is no modal window and when it is of another type.
  auto* window = qobject_cast<TfrmCheckUpdates*>(QApplication::activeModalWidget());
  // While the timer is active or the updater is busy the check is still going on, and closing the
  // window then would cut it short.
  if (window != nullptr && !window->Timer1->isActive() && !window->wupd.Busy()) {
    window->CloseBtn->click();
  }
}

}  // namespace

// The folder, server and key pair are made once and shared by the whole run, while each test gets
// a new main window. Settings and files in the update folder therefore carry over from one test to
// the next, and a test must not assume that they are absent.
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
  void publisherToolRefusesWhatItCannotPublish_data();
  void publisherToolRefusesWhatItCannotPublish();
  void publisherToolSignsTheVersionPage();
  void publisherKeyGenWritesAPrivateSecretAndReplacesNothing();

 private:
  // Runs the publisher's tool on a build folder whose program writes the marker.
  void Publish(const QString& version);
  // Lies in the shared folder, so init() removes it before each test; its presence then shows that
  // this test's program ran.
  QString Marker() const { return m_temp.filePath(QStringLiteral("marker.txt")); }
  // Built from the same environment that the window receives, so test and program look at the same
  // folder.
  QString UpdateFolder() const {
    return GetUserDataFolder(m_environment) + QStringLiteral("Update/");
  }

  // The order of these members matters: m_environment is initialised from m_temp's path.
  // Destruction runs in reverse, so the window goes before the prompts, server, environment and
  // folder it depends on.
  QTemporaryDir m_temp;
  FixedEnvironment m_environment{m_temp.path()};
  std::unique_ptr<LoopbackServer> m_server;
  ScriptedPrompts m_prompts;
  std::unique_ptr<UpdatingMainWindow> m_window;
  QTimer m_closer;
};

void UpdateEndToEndTest::initTestCase() {
  // Affects only QSettings objects created afterwards, so it has to come before anything reads or
  // writes a setting. On Unix it keeps the test away from the user's real settings.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                     m_temp.filePath(QStringLiteral("settings")));
  m_server = std::make_unique<LoopbackServer>();
  QVERIFY(m_server->Running());

  // The test run's own publisher key pair; the program trusts its public half.
  const TestKeyPair keys = MakeKeyPair();
  // Kept for the whole run: Publish() and the tests of the tool's make command sign with this
  // file.
  QFile secret(m_temp.filePath(QStringLiteral("publisher.key")));
  QVERIFY(secret.open(QIODevice::WriteOnly));
  secret.write(keys.secretKey.toBase64());
  secret.close();
  // The temporary QSettings writes its value out when it is destroyed at the end of the statement,
  // so objects created later see the key.
  QSettings(QStringLiteral("Tellurivision"), QStringLiteral("Seismoterra"))
      .setValue(QStringLiteral("UpdatePublicKey"), keys.PublicKeyBase64());

  // A manual check runs inside trigger(), and its window stays open after a reported error. The
  // timer fires in the window's own event loop and closes it, so that trigger() can return.
  connect(&m_closer, &QTimer::timeout, this, &CloseFinishedUpdateWindows);
  m_closer.start(50);
}

void UpdateEndToEndTest::init() {
  m_prompts.Reset();
  // Without this, a marker from an earlier test would pass for a started program, or fail a test
  // that expects none.
  QFile::remove(Marker());
  // Only the address is fixed here; the page itself is written when the test calls Publish().
  m_window = std::make_unique<UpdatingMainWindow>(m_prompts, m_environment,
                                                  m_server->Url(QStringLiteral("seisan.html")));
}

void UpdateEndToEndTest::cleanup() {
  // Destroys the window between tests, while the prompts, environment and server it uses still
  // exist.
  m_window.reset();
}

// Writes straight into the folder the server hands out, replacing the previous release. A failed
// QVERIFY in here returns from Publish() alone: the calling test goes on, but is reported as
// failed.
void UpdateEndToEndTest::Publish(const QString& version) {
  const QString build = m_temp.filePath(QStringLiteral("build"));
  // Starts from an empty build folder, so nothing from an earlier release gets into the archive.
  QDir(build).removeRecursively();
  QVERIFY(QDir().mkpath(build + QStringLiteral("/doc")));
  QFile readme(build + QStringLiteral("/doc/readme.txt"));
  QVERIFY(readme.open(QIODevice::WriteOnly));
  readme.write("Seismoterra " + version.toUtf8());
  readme.close();
  QFile program(build + QStringLiteral("/seismoterra-setup"));
  QVERIFY(program.open(QIODevice::WriteOnly));
  // The "program" is a script that writes the marker file; it stands in for a real setup and must
  // be executable to be started.
  program.write(MarkerScript(Marker()));
  program.close();
  QVERIFY(program.setPermissions(program.permissions() | QFileDevice::ExeOwner));

  // The server's address for an empty name ends in a slash, which is cut off. --base-url and --out
  // then name the same folder, once as an address and once on disk, so the release can be
  // downloaded as soon as the tool ends.
  const QString baseUrl = m_server->Url(QString()).chopped(1);  // ".../files"
  // execute() gives a negative number when the tool cannot start or crashes, so the comparison
  // with 0 covers those cases too.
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
  // Unsaved changes bring up the save question. The answers have to be scripted before trigger(),
  // because the whole check, with its questions, runs inside that call.
  m_window->SetModified(true);
  m_prompts.ExpectWarningYesNo(true).ExpectYesNoCancel(UserPrompts::Answer::No);
  m_window->ACheckUpdates->trigger();

  QVERIFY(m_prompts.AllAnswered());
  QCOMPARE(m_window->checks, QList<bool>{false});
  QCOMPARE(m_window->programEnded, 1);
  // The started program is a separate process that may write its marker after trigger() has
  // returned, hence the wait of up to 10 seconds.
  QTRY_COMPARE_WITH_TIMEOUT(QFileInfo::exists(Marker()), true, 10000);
  QFile marker(Marker());
  QVERIFY(marker.open(QIODevice::ReadOnly));
  // "--after-update" was given to the tool as --run-parameters in Publish(), so this also proves
  // that the parameters travel through the page to the started program.
  QCOMPARE(marker.readAll().trimmed(), QByteArray("started --after-update"));
  QVERIFY(QFileInfo::exists(UpdateFolder() + QStringLiteral("seismoterra-update.zip")));
  QVERIFY(QFileInfo::exists(UpdateFolder() + QStringLiteral("TelluUpdate/doc/readme.txt")));
}

void UpdateEndToEndTest::cancelledSaveQuestionStartsNothing() {
  Publish(QStringLiteral("3.3.9"));
  m_window->SetModified(true);
  // Yes to the update, then Cancel at the save question: the update has to stop at that point and
  // the changes must stay unsaved.
  m_prompts.ExpectWarningYesNo(true).ExpectYesNoCancel(UserPrompts::Answer::Cancel);
  m_window->ACheckUpdates->trigger();

  QVERIFY(m_prompts.AllAnswered());
  QCOMPARE(m_window->programEnded, 0);
  QVERIFY(m_window->Modified());
  // A program started by mistake needs time to write its marker; checking at once would prove
  // little.
  QTest::qWait(300);
  QVERIFY(!QFileInfo::exists(Marker()));
}

void UpdateEndToEndTest::tamperedArchiveStartsNothing() {
  Publish(QStringLiteral("3.3.9"));
  // One byte of the archive changed after signing.
  QFile archive(m_server->Path(QStringLiteral("seismoterra-update.zip")));
  // ReadWrite keeps the file's contents, where WriteOnly would empty it.
  QVERIFY(archive.open(QIODevice::ReadWrite));
  QByteArray bytes = archive.readAll();
  // Flipping one bit is sure to change the byte and leaves the length as it was, so neither the
  // size nor the untouched version page gives the change away.
  bytes[bytes.size() / 2] = char(bytes.at(bytes.size() / 2) ^ 0x01);
  // readAll() left the position at the end; without the seek the bytes would be appended instead
  // of overwriting the file.
  archive.seek(0);
  archive.write(bytes);
  archive.close();

  // The page and its signature are still valid, so the update is offered and accepted first; the
  // error follows once the archive has been downloaded.
  m_prompts.ExpectWarningYesNo(true).ExpectError();
  m_window->ACheckUpdates->trigger();

  QVERIFY(m_prompts.AllAnswered());
  QCOMPARE(m_prompts.LastAsked().text, FileSignatureInvalidText());
  QCOMPARE(m_window->programEnded, 0);
  // The refused download must not stay on disk. The update folder is shared between tests, so an
  // archive left there by an earlier one would fail this line as well.
  QVERIFY(!QFileInfo::exists(UpdateFolder() + QStringLiteral("seismoterra-update.zip")));
  QTest::qWait(300);
  QVERIFY(!QFileInfo::exists(Marker()));
}

// With "AutoUpdates" on, the main window's one-shot timer starts the check in the background;
// when the page offers nothing newer no window ever appears.
void UpdateEndToEndTest::automaticCheckShowsNoWindowForNoUpdate() {
  // Publishes the running program's own version, so the page is valid but offers nothing newer.
  Publish(GetAppVersion());
  WriteAutoUpdateSetting(true);
  m_window->show();
  // Waits for the recorded start before looking at BackgroundCheckRunning(), which is false before
  // the start as well.
  QTRY_COMPARE_WITH_TIMEOUT(m_window->checks, QList<bool>{true}, 10000);
  QTRY_VERIFY_WITH_TIMEOUT(!m_window->BackgroundCheckRunning(), 10000);
  QVERIFY(m_server->RequestLog().contains(QStringLiteral("seisan.html.sig")));
  QTest::qWait(50);  // the queued report of the finished check
  QVERIFY(m_prompts.Asked().isEmpty());
  QCOMPARE(m_window->programEnded, 0);
  QVERIFY(m_window->Offer() == nullptr);
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    // A hidden update window is allowed; only a visible one fails the test.
    QVERIFY(qobject_cast<TfrmCheckUpdates*>(widget) == nullptr || !widget->isVisible());
  }
}

// A newer version found in the background is offered in a window that neither blocks the main
// window nor asks to be activated, so what the user is typing keeps going to their field.
void UpdateEndToEndTest::automaticCheckOffersWithoutTakingTheFocus() {
  Publish(QStringLiteral("3.3.9"));
  WriteAutoUpdateSetting(true);
  m_window->show();
  // The offer is made from the event loop some time after show(), so the test polls for it instead
  // of expecting it at once.
  QTRY_VERIFY_WITH_TIMEOUT(m_window->Offer() != nullptr, 10000);
  TfrmCheckUpdates* offer = m_window->Offer();
  QVERIFY(offer->isVisible());
  QVERIFY(!offer->isModal());
  QVERIFY(offer->testAttribute(Qt::WA_ShowWithoutActivating));
  QVERIFY(QApplication::activeModalWidget() == nullptr);
  QCOMPARE(offer->Label6->text(), QStringLiteral("New version: 3.3.9"));
  QVERIFY(m_prompts.Asked().isEmpty());
  QTest::keyClicks(m_window->Edit10, QStringLiteral("Pacific "));
  // Uses contains() because the field may already hold other text.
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
  // The link's target does not matter: the tool has to refuse the link itself.
  QVERIFY(QFile::link(QStringLiteral("/etc/hostname"), build + QStringLiteral("/link")));
  QFile badKey(work.filePath(QStringLiteral("bad.key")));
  QVERIFY(badKey.open(QIODevice::WriteOnly));
  badKey.write("bm90IGEga2V5");
  badKey.close();
  const QString goodKey = m_temp.filePath(QStringLiteral("publisher.key"));
  const QString out = work.filePath(QStringLiteral("out"));
  const auto make = [&](const QString& key) {
    QProcess tool;
    // Passes the tool's standard output on to the test's own output; only the exit code is checked
    // here.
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
  // With the link gone, the second run has the key as its reason to fail.
  QVERIFY(QFile::remove(build + QStringLiteral("/link")));
  QCOMPARE(make(work.filePath(QStringLiteral("bad.key"))), 1);
  QVERIFY(!QFileInfo::exists(out + QStringLiteral("/seisan.html")));
}

// Each row changes an otherwise valid command line in one respect, so the expected message
// identifies the rule that refused it.
void UpdateEndToEndTest::publisherToolRefusesWhatItCannotPublish_data() {
  // Option/value pairs that replace the valid options' values or are added to them.
  QTest::addColumn<QStringList>("changes");
  QTest::addColumn<QString>("message");  // what standard error must contain
  const auto row = [](const char* name, const QStringList& changes, const char* message) {
    QTest::newRow(name) << changes << QString::fromLatin1(message);
  };
  row("run parameters with a quoted blank", {"--run-parameters", "--open \"My Project.tvx\""},
      "an argument that holds a blank cannot be carried");
  row("run parameters with CR", {"--run-parameters", "--after-update\r"}, "control character");
  row("run parameters with LF", {"--run-parameters", "--after-update\n--x"}, "control character");
  row("run parameters with a tab", {"--run-parameters", "--after-update\t--x"},
      "control character");
  // 85 times "ab " is 255 characters, one over the limit; publisherToolSignsTheVersionPage()
  // publishes with exactly 254.
  row("run parameters of 255 characters", {"--run-parameters", QString("ab ").repeated(85)},
      "--run-parameters is longer than 254 characters");
  row("product with a double quote", {"--product", "Seismo\"terra"},
      "--product cannot hold a double quote");
  row("product with LF", {"--product", "Seismo\nterra"}, "--product cannot hold a control");
  // The prefix has 17 characters, so the base address alone is already 257 long before the
  // archive's name is added.
  row("download address too long",
      {"--base-url", "http://127.0.0.1/" + QString(240, QLatin1Char('u'))}, "the download address");
  row("base address not http", {"--base-url", "file:///srv/updates"}, "--base-url");
  row("base address with a query", {"--base-url", "https://example.org/u?x=1"}, "--base-url");
  row("name in a parent folder", {"--name", "../update.zip"}, "--name must be a plain file name");
  row("name in a subfolder", {"--name", "sub/update.zip"}, "--name must be a plain file name");
  row("name with a backslash", {"--name", "sub\\update.zip"}, "--name must be a plain file name");
  row("name dot", {"--name", "."}, "--name must be a plain file name");
  row("name dot dot", {"--name", ".."}, "--name must be a plain file name");
  row("name empty", {"--name", ""}, "--name must be a plain file name");
  row("name not a zip", {"--name", "update.tar.gz"}, "--name must end in .zip");
  row("name zip then more", {"--name", "update.zip.exe"}, "--name must end in .zip");
  row("version a word", {"--version", "banana"}, "--version must be N.N.N");
  row("version of two numbers", {"--version", "3.3"}, "--version must be N.N.N");
  row("version with a letter", {"--version", "3.3.4a"}, "--version must be N.N.N");
  row("version of four numbers", {"--version", "3.3.4.1"}, "--version must be N.N.N");
  row("misspelt option", {"--verison", "3.3.4"}, "unknown option --verison");
  // A list with no second entry puts the bare option at the end of the command line, with nothing
  // after it.
  row("option without a value", {"--product"}, "--product needs a value");
  // Naming the option twice makes the test append both pairs instead of replacing the valid value.
  row("option given twice", {"--out", "elsewhere", "--out", "elsewhere"}, "--out is given twice");
  // Resolved against the test's work folder, this is a folder inside the build folder.
  row("out inside input", {"--out", "build/release"}, "--out must lie outside --input");
}

namespace {

// A build folder with one text file, for the publisher's tool.
bool WriteSmallBuild(const QString& build) {
  QFile readme(build + QStringLiteral("/readme.txt"));
  // The order counts: the folder must exist before the file can be opened. The file is closed on
  // return, so its text is on disk before the tool reads it.
  return QDir().mkpath(build) && readme.open(QIODevice::WriteOnly) &&
         readme.write("Seismoterra") > 0;
}

}  // namespace

// A refused release leaves every folder as it was: nothing in --out, nothing beside it.
void UpdateEndToEndTest::publisherToolRefusesWhatItCannotPublish() {
  QFETCH(QStringList, changes);
  QFETCH(QString, message);
  QTemporaryDir work;
  const QString build = work.filePath(QStringLiteral("build"));
  QVERIFY(WriteSmallBuild(build));

  // "make" is left out here and put in front only for the run. Options then sit at even positions
  // and their values at odd ones, which the loop below relies on.
  QStringList arguments = {
      QStringLiteral("--input"),      build,
      QStringLiteral("--version"),    QStringLiteral("3.3.9"),
      QStringLiteral("--secret-key"), m_temp.filePath(QStringLiteral("publisher.key")),
      QStringLiteral("--base-url"),   QStringLiteral("http://127.0.0.1/u"),
      QStringLiteral("--out"),        work.filePath(QStringLiteral("out"))};
  for (qsizetype i = 0; i < changes.size(); i += 2) {
    const qsizetype at = arguments.indexOf(changes.at(i));
    QString value = i + 1 < changes.size() ? changes.at(i + 1) : QString();
    if (changes.at(i) == QLatin1String("--out")) value = work.filePath(value);
    // An option already present gets its value replaced: for "--version", "banana" the option is
    // at 2 and entry 3 becomes "banana". Unknown options, such as "--verison", and repeated ones
    // are appended. The test for an even position keeps a value from being taken for an option.
    if (at >= 0 && at % 2 == 0 && changes.count(changes.at(i)) == 1) {
      arguments[at + 1] = value;
    } else {
      arguments << changes.at(i);
      if (i + 1 < changes.size()) arguments << value;
    }
  }
  // Taken after the build folder is written and before the tool runs, so any difference later is
  // the tool's doing.
  const QStringList before = TreeOf(work.path());

  const ToolRun run = RunPublisherTool(QStringList{QStringLiteral("make")} + arguments);
  // Above 0 means that the tool itself refused; -1 would mean that it crashed, never started or
  // hung.
  QVERIFY2(run.exitCode > 0, qPrintable(run.errors));
  QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
  QCOMPARE(TreeOf(work.path()), before);
}

// The page's signature is made with the release's key over the page's exact bytes, so one
// changed byte fails it. The release is published at the edges of what the page carries.
void UpdateEndToEndTest::publisherToolSignsTheVersionPage() {
  QTemporaryDir work;
  const QString build = work.filePath(QStringLiteral("build"));
  QVERIFY(WriteSmallBuild(build));
  const QString out = work.filePath(QStringLiteral("out"));
  // 84 times 3 characters plus 2 makes 254, the longest value accepted.
  const QString runParameters = QString("ab ").repeated(84) + "ab";  // 254 characters

  const ToolRun run = RunPublisherTool(
      {QStringLiteral("make"), QStringLiteral("--input"), build, QStringLiteral("--version"),
       QStringLiteral("10.0.0"), QStringLiteral("--secret-key"),
       m_temp.filePath(QStringLiteral("publisher.key")), QStringLiteral("--base-url"),
       QStringLiteral("https://updates.example.org/seisan/"), QStringLiteral("--out"), out,
       QStringLiteral("--name"), QStringLiteral("Release.ZIP"), QStringLiteral("--run-parameters"),
       runParameters});
  QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
  // Compares the complete list, so a leftover temporary file would fail it too.
  QCOMPARE(TreeOf(out),
           (QStringList{"Release.ZIP", "Release.ZIP.sig", "seisan.html", "seisan.html.sig"}));

  const QString pagePath = out + QStringLiteral("/seisan.html");
  QFile page(pagePath);
  QVERIFY(page.open(QIODevice::ReadOnly));
  const QByteArray pageBytes = page.readAll();
  page.close();
  // The base address was given with a slash at its end, and the page must still have a single
  // slash before the name.
  QVERIFY(pageBytes.contains("CONTENT=\"https://updates.example.org/seisan/Release.ZIP\""));
  QVERIFY(pageBytes.contains("CONTENT=\"" + runParameters.toUtf8() + "\""));

  QFile signatureFile(pagePath + QStringLiteral(".sig"));
  QVERIFY(signatureFile.open(QIODevice::ReadOnly));
  const QByteArray signature = signatureFile.readAll();
  QCOMPARE(signature.size(), kSignatureBytes);
  // Reads back the public key that initTestCase() stored in the settings, the other half of the
  // key that signed this release.
  const QByteArray publicKey = DecodePublicKey(UpdatePublicKey());
  QCOMPARE(publicKey.size(), kPublicKeyBytes);
  QVERIFY(FileSignatureValid(pagePath, signature, publicKey));
  // The page's signature is not the archive's: each signs its own bytes.
  QVERIFY(!FileSignatureValid(out + QStringLiteral("/Release.ZIP"), signature, publicKey));

  QByteArray changed = pageBytes;
  const qsizetype version = changed.indexOf("10.0.0");
  QVERIFY(version > 0);
  // The second character of "10.0.0" becomes '1', so the length stays the same and only the
  // content differs.
  changed[version + 1] = '1';  // 11.0.0
  QVERIFY(page.open(QIODevice::WriteOnly | QIODevice::Truncate));
  page.write(changed);
  // Closing writes the changed bytes to disk before the signature check reads the file by its
  // path.
  page.close();
  QVERIFY(!FileSignatureValid(pagePath, signature, publicKey));
}

// The secret file is the owner's alone and a second keygen cannot lose it; the pair it writes
// signs a release the public half verifies.
void UpdateEndToEndTest::publisherKeyGenWritesAPrivateSecretAndReplacesNothing() {
  QTemporaryDir work;
  const QString secret = work.filePath(QStringLiteral("publisher.key"));
  const QString publicFile = work.filePath(QStringLiteral("publisher.pub"));
  ToolRun run = RunPublisherTool({QStringLiteral("keygen"), secret, publicFile});
  QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
  // Qt reports the current user's access in the ReadUser and WriteUser bits besides the owner's.
  // With those masked out, any right for the group or others, or to execute, fails the comparison.
  QCOMPARE(QFile::permissions(secret) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
           QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  QFile secretFile(secret);
  QVERIFY(secretFile.open(QIODevice::ReadOnly));
  const QByteArray secretText = secretFile.readAll();
  secretFile.close();
  QFile publicKeyFile(publicFile);
  QVERIFY(publicKeyFile.open(QIODevice::ReadOnly));
  const QByteArray publicKey = DecodePublicKey(QString::fromLatin1(publicKeyFile.readAll()));
  QCOMPARE(publicKey.size(), kPublicKeyBytes);

  // The secret's path exists and the public one is new, so the refusal is due to the secret.
  // Neither file may be written: the old secret keeps its text and no new public file appears.
  run = RunPublisherTool({QStringLiteral("keygen"), secret, work.filePath(QStringLiteral("new"))});
  QVERIFY(run.exitCode > 0);
  QVERIFY2(run.errors.contains(QStringLiteral("exists already")), qPrintable(run.errors));
  QVERIFY(secretFile.open(QIODevice::ReadOnly));
  QCOMPARE(secretFile.readAll(), secretText);
  QVERIFY(!QFileInfo::exists(work.filePath(QStringLiteral("new"))));

  const QString out = work.filePath(QStringLiteral("out"));
  // --input is a single file here instead of a folder, and without --name the archive gets its
  // default name, seismoterra-update.zip.
  run = RunPublisherTool({QStringLiteral("make"), QStringLiteral("--input"), publicFile,
                          QStringLiteral("--version"), QStringLiteral("3.3.9"),
                          QStringLiteral("--secret-key"), secret, QStringLiteral("--base-url"),
                          QStringLiteral("https://updates.example.org/seisan"),
                          QStringLiteral("--out"), out});
  QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
  for (const QString& name :
       {QStringLiteral("seisan.html"), QStringLiteral("seismoterra-update.zip")}) {
    QFile signature(out + QLatin1Char('/') + name + QStringLiteral(".sig"));
    QVERIFY(signature.open(QIODevice::ReadOnly));
    QVERIFY2(FileSignatureValid(out + QLatin1Char('/') + name, signature.readAll(), publicKey),
             qPrintable(name));
  }
}

// Creates the QApplication that the windows need and runs the slots. The .moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(UpdateEndToEndTest)
#include "UpdateEndToEndTest.moc"
