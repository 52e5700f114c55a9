#include "desktop/Settings.h"

#include <QSettings>

namespace seismoterra {

namespace {

const char* const kAutoUpdates = "AutoUpdates";
const char* const kUpdatePublicKey = "UpdatePublicKey";
const char* const kUpdateCaFile = "UpdateCaFile";

}  // namespace

// Set by the build (desktop/CMakeLists.txt); the publisher's secret key never enters it.
const char* const kBuiltInUpdatePublicKey = SEISMOTERRA_UPDATE_PUBLIC_KEY;

bool ReadAutoUpdateSetting() {
  const QSettings settings = OpenProgramSettings();
  const QVariant stored = settings.value(kAutoUpdates);
  if (!stored.isValid()) return true;
  bool ok = false;
  const int value = stored.toInt(&ok);
  // A value that is not a number counts as missing, so the check stays on.
  return !ok || value != 0;
}

void WriteAutoUpdateSetting(bool on) {
  QSettings settings = OpenProgramSettings();
  if (!settings.isWritable()) return;
  settings.setValue(kAutoUpdates, on ? 1 : 0);
  settings.sync();
}

QString MakerHomePage() {
  return QStringLiteral("https://") + MakerWebSiteHost();
}

QString VersionPageAddress() {
  return MakerHomePage() + QStringLiteral("/updates/seisan/seisan.html");
}

QString UpdatePublicKey() {
  const QString key = OpenProgramSettings().value(kUpdatePublicKey).toString().trimmed();
  return key.isEmpty() ? QString::fromLatin1(kBuiltInUpdatePublicKey) : key;
}

QString UpdateCaFile() {
  return OpenProgramSettings().value(kUpdateCaFile).toString().trimmed();
}

}  // namespace seismoterra
