#include "desktop/DesktopOpen.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "qtcommon/Environment.h"
#include "qtcommon/UserPrompts.h"

namespace seismoterra {

QString CannotOpenText(const QUrl& url) {
  if (url.isLocalFile()) {
    return QStringLiteral(
               "No program on this computer could open \"%1\". Install a PDF viewer, or open the "
               "file from its folder.")
        .arg(QDir::toNativeSeparators(url.toLocalFile()));
  }
  return QStringLiteral(
             "No web browser on this computer could open %1. Copy the address into a browser.")
      .arg(url.toString());
}

QString MissingDocumentText(const QString& path) {
  const QFileInfo info(path);
  return QStringLiteral(
             "The document \"%1\" is not in the program's folder %2. Reinstall the "
             "program to get it back.")
      .arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath()));
}

bool OpenOnDesktop(const Environment& environment, UserPrompts& prompts, const QUrl& url) {
  if (environment.OpenUrl(url)) return true;
  prompts.ShowWarning(CannotOpenText(url));
  return false;
}

bool OpenDocumentOnDesktop(const Environment& environment, UserPrompts& prompts,
                           const QString& path) {
  if (!QFileInfo(path).isFile()) {
    prompts.ShowWarning(MissingDocumentText(path));
    return false;
  }
  return OpenOnDesktop(environment, prompts, QUrl::fromLocalFile(path));
}

}  // namespace seismoterra
