#include "UpdateLauncher.h"

#include "CheckUpdates.h"
#include "Globals.h"
#include "Settings.h"
#include "UpdateSignature.h"

namespace seismoterra {

bool RunUpdateCheckWindow(QWidget* parent, UserPrompts& prompts, bool automatic,
                          const QString& versionPage, std::function<bool()> confirmStart) {
  UpdateCheckHost host;
  host.CurrentVersion = GetAppVersion();
  host.UserDataFolder = GetUserDataFolder();
  host.WebSiteName = MakerWebSiteHost();
  // A key setting that is not a key leaves the check without one: nothing is ever started.
  host.PublicKey = DecodePublicKey(UpdatePublicKey());
  host.ConfirmStart = std::move(confirmStart);
  return StartUpdateCheck(parent, prompts, automatic, versionPage, false, host);
}

}  // namespace seismoterra
