// The program's persistent settings (QSettings, organisation "Tellurivision", application
// "Seismoterra").
#pragma once

#include <QString>

#include "qtcommon/ProgramSettings.h"

namespace seismoterra {

// "AutoUpdates": missing means on; any non-zero value is on.
bool ReadAutoUpdateSetting();
// Writes "AutoUpdates" as 1 or 0; a settings store that cannot be written is ignored.
void WriteAutoUpdateSetting(bool on);

// "https://" + the maker's web site host (MakerWebSiteHost, ProgramSettings.h).
QString MakerHomePage();
// The version page: "https://" + host + "/updates/seisan/seisan.html".
QString VersionPageAddress();

// The publisher's Ed25519 public key (base64) that every update must be signed with, setting
// "UpdatePublicKey"; its default is the key the build was configured with (CMake option
// SEISMOTERRA_UPDATE_PUBLIC_KEY), empty when there was none: then no update can be verified.
QString UpdatePublicKey();
extern const char* const kBuiltInUpdatePublicKey;

// The PEM file of the certificate authorities the update's https transfers trust, setting
// "UpdateCaFile"; empty (or missing) means the system's store.
QString UpdateCaFile();

}  // namespace seismoterra
