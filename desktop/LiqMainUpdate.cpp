// The main window's update check: the update window with what the program knows (its version,
// its data folder, the maker's web site, the publisher's key, the CA file), the save question
// before an update is started, and the end of the program once it runs. The automatic check
// runs in the background and shows its window only when it has a newer version to offer.
#include <QCoreApplication>

#include "desktop/Globals.h"
#include "desktop/LiqMain.h"
#include "desktop/Settings.h"
#include "qtcommon/Environment.h"
#include "update/BackgroundUpdateCheck.h"
#include "update/CheckUpdates.h"
#include "update/UpdateSignature.h"

namespace seismoterra {

UpdateCheckHost TfrmLiqMain::UpdateHost() {
  UpdateCheckHost host;
  host.CurrentVersion = GetAppVersion();
  host.UserDataFolder = GetUserDataFolder(*m_environment);
  host.WebSiteName = MakerWebSiteHost();
  // A key setting that is not a key leaves the check without one: nothing is ever started.
  host.PublicKey = DecodePublicKey(UpdatePublicKey());
  host.CaFile = UpdateCaFile();
  // The user's work comes first: a modified project gets the save question before an update
  // is started, and Cancel starts nothing.
  host.ConfirmStart = [this] { return CheckSave(); };
  return host;
}

void TfrmLiqMain::StartUpdateCheck(bool automatic, const QString& versionPage) {
  if (automatic) {
    StartBackgroundUpdateCheck(versionPage);
    return;
  }
  if (seismoterra::StartUpdateCheck(this, *m_prompts, false, versionPage, false, UpdateHost())) {
    EndProgramAfterUpdate();
  }
}

void TfrmLiqMain::StartBackgroundUpdateCheck(const QString& versionPage) {
  const UpdateCheckHost host = UpdateHost();
  m_backgroundCheck = std::make_unique<BackgroundUpdateCheck>(versionPage, host.CurrentVersion,
                                                              host.PublicKey, host.CaFile);
  connect(m_backgroundCheck.get(), &BackgroundUpdateCheck::UpdateFound, this,
          [this, versionPage](const QString& newVersion) { OfferUpdate(versionPage, newVersion); });
  m_backgroundCheck->Start();
}

void TfrmLiqMain::OfferUpdate(const QString& versionPage, const QString& newVersion) {
  // A window of an earlier offer that is still open makes way for the new one.
  if (m_updateOffer && !m_updateOffer->wupd.Busy()) delete m_updateOffer.data();
  if (m_updateOffer) return;
  m_updateOffer = seismoterra::OfferUpdate(this, *m_prompts, versionPage, newVersion, UpdateHost());
  connect(m_updateOffer.data(), &QDialog::finished, this, [this] {
    if (m_updateOffer && m_updateOffer->UpdateStarted()) EndProgramAfterUpdate();
  });
}

void TfrmLiqMain::EndProgramAfterUpdate() {
  QCoreApplication::exit(0);
}

}  // namespace seismoterra
