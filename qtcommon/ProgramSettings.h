// The program's settings store: QSettings with organisation "Tellurivision" and application
// "Seismoterra", which the desktop program and the command line's report read alike.
#pragma once

#include <QSettings>
#include <QString>

namespace seismoterra {

QSettings OpenProgramSettings();

// The maker's web site host, setting "WebSite" (default "www.tellurivision.example").
QString MakerWebSiteHost();

}  // namespace seismoterra
