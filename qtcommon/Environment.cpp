#include "qtcommon/Environment.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QStandardPaths>
#include <QUrl>

#include "engine/model/LiqData.h"

namespace seismoterra {

double Environment::Now() const {
  return CurrentDateTime();
}

QString Environment::DocumentsRoot() const {
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString Environment::DataRoot() const {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString Environment::ProgramFolder() const {
  return QCoreApplication::applicationDirPath();
}

bool Environment::OpenUrl(const QUrl& url) const {
  return QDesktopServices::openUrl(url);
}

const Environment& SystemEnvironment() {
  static const Environment system;
  return system;
}

}  // namespace seismoterra
