// The desktop program's command line as a user runs it: help, version, wrong usage and a machine
// without a display, each answered without opening a window and without an abort.
#include <QProcess>
#include <QProcessEnvironment>
#include <QtTest>

#include "desktop/AppVersion.h"

namespace {

struct Run {
  int exitCode;
  QProcess::ExitStatus status;
  QString out;
  QString err;
};

Run RunProgram(const QStringList& arguments, const QProcessEnvironment& environment) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(SEISMOTERRA_GUI), arguments);
  process.waitForFinished(30000);
  return {process.exitCode(), process.exitStatus(),
          QString::fromLocal8Bit(process.readAllStandardOutput()),
          QString::fromLocal8Bit(process.readAllStandardError())};
}

// The environment of a machine without any display.
QProcessEnvironment Headless() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
    environment.remove(QLatin1String(name));
  return environment;
}

}  // namespace

class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  void commandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("outHas");
    QTest::addColumn<QString>("errHas");
    const QString version = QStringLiteral("seismoterra %1.%2.%3\n")
                                .arg(SEISMOTERRA_VERSION_MAJOR)
                                .arg(SEISMOTERRA_VERSION_MINOR)
                                .arg(SEISMOTERRA_VERSION_PATCH);
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0
                            << QStringLiteral("[FILE.tvx]") << QString();
    QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << 0 << QStringLiteral("--version")
                        << QString();
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << 0 << version
                               << QString();
    QTest::newRow("unknown option")
        << QStringList{QStringLiteral("--bogus")} << 1 << QString() << QStringLiteral("bogus");
    QTest::newRow("two files") << QStringList{QStringLiteral("a.tvx"), QStringLiteral("b.tvx")} << 1
                               << QString() << QStringLiteral("one project file");
    QTest::newRow("no display") << QStringList{} << 1 << QString()
                                << QStringLiteral("no display found");
    QTest::newRow("no display, a file") << QStringList{QStringLiteral("coastal.tvx")} << 1
                                        << QString() << QStringLiteral("no display found");
  }

  void commandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, outHas);
    QFETCH(QString, errHas);
    const Run run = RunProgram(arguments, Headless());
    QCOMPARE(run.status, QProcess::NormalExit);  // no abort
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.out.contains(outHas), qPrintable(run.out));
    QVERIFY2(run.err.contains(errHas), qPrintable(run.err));
    if (exitCode != 0) {
      QVERIFY(run.out.isEmpty());
      QCOMPARE(run.err.count(QLatin1Char('\n')), 1);  // one line
    }
  }
};

QTEST_GUILESS_MAIN(StartupTest)
#include "StartupTest.moc"
