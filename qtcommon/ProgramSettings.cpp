#include "qtcommon/ProgramSettings.h"

namespace seismoterra {

namespace {

const char* const kWebSite = "WebSite";
const char* const kDefaultWebSite = "www.tellurivision.example";

}  // namespace

QSettings OpenProgramSettings() {
  return QSettings(QStringLiteral("Tellurivision"), QStringLiteral("Seismoterra"));
}

QString MakerWebSiteHost() {
  const QString host = OpenProgramSettings().value(kWebSite).toString().trimmed();
  return host.isEmpty() ? QString::fromLatin1(kDefaultWebSite) : host;
}

}  // namespace seismoterra
