// The main window's update check: the update window with what the program knows (its version,
// its data folder, the maker's web site, the publisher's key), the save question before an
// update is started, and the end of the program once it runs.
#include <QCoreApplication>

#include "CheckUpdates.h"
#include "Environment.h"
#include "Globals.h"
#include "LiqMain.h"
#include "Settings.h"
#include "UpdateSignature.h"

namespace seismoterra {

void TfrmLiqMain::StartUpdateCheck(bool automatic, const QString& versionPage) {
  UpdateCheckHost host;
  host.CurrentVersion = GetAppVersion();
  host.UserDataFolder = GetUserDataFolder(*m_environment);
  host.WebSiteName = MakerWebSiteHost();
  // A key setting that is not a key leaves the check without one: nothing is ever started.
  host.PublicKey = DecodePublicKey(UpdatePublicKey());
  // The user's work comes first: a modified project gets the save question before an update
  // is started, and Cancel starts nothing.
  host.ConfirmStart = [this] { return CheckSave(); };
  if (seismoterra::StartUpdateCheck(this, *m_prompts, automatic, versionPage, false, host)) {
    EndProgramAfterUpdate();
  }
}

void TfrmLiqMain::EndProgramAfterUpdate() {
  QCoreApplication::exit(0);
}

}  // namespace seismoterra
