// An environment for tests: a fixed "now", the folders under a directory of the test's own and
// the pages and documents recorded instead of opened.
#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include "qtcommon/Environment.h"

class FixedEnvironment : public seismoterra::Environment {
 public:
  // Documents and AppData below root; the program folder is root itself.
  explicit FixedEnvironment(const QString& root = QString(), double today = 46371.75);

  double now;  // days since the day zero of project dates; 46371.75 is 15 December 2026, 18:00
  QString documentsRoot;
  QString dataRoot;
  QString programFolder;
  mutable QList<QUrl> urlsOpened;
  bool desktopCanOpen = true;  // false: as on a desktop without a browser or a PDF viewer

  double Now() const override { return now; }
  QString DocumentsRoot() const override { return documentsRoot; }
  QString DataRoot() const override { return dataRoot; }
  QString ProgramFolder() const override { return programFolder; }
  bool OpenUrl(const QUrl& url) const override {
    if (!desktopCanOpen) return false;
    urlsOpened.append(url);
    return true;
  }
};
