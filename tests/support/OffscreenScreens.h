// Runs a Qt test on the offscreen platform with screens of given sizes: the platform takes its
// screens from a configuration file named when it starts, so the file is written first.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// screens: the configuration's "screens" array, e.g.
// [{"name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 768, "logicalDpi": 96,
//   "logicalBaseDpi": 96, "dpr": 1}]
template <typename Test>
int RunOnOffscreenScreens(int argc, char* argv[], const QByteArray& screens) {
  QTemporaryDir folder;
  const QString config = folder.filePath(QStringLiteral("screens.json"));
  QFile file(config);
  if (!file.open(QIODevice::WriteOnly)) return 2;
  file.write(R"({"screens": )" + screens + "}");
  file.close();
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
  QApplication application(argc, argv);
  Test test;
  return QTest::qExec(&test, argc, argv);
}
