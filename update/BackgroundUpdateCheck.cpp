#include "update/BackgroundUpdateCheck.h"

#include <chrono>

namespace seismoterra {

BackgroundUpdateCheck::BackgroundUpdateCheck(const QString& versionPage,
                                             const QString& currentVersion,
                                             const QByteArray& publicKey, const QString& caFile,
                                             QObject* parent)
    : QObject(parent) {
  m_update.ProductInfo.SetURL(versionPage);
  m_update.ProductInfo.Version = currentVersion;
  m_update.ProductInfo.VersionFormat = TmxVersionFormat::vfStandard;
  m_update.PublicKey = publicKey;
  m_update.CaFile = caFile;
  m_update.Options = {};
}

BackgroundUpdateCheck::~BackgroundUpdateCheck() {
  if (!m_thread.joinable()) return;
  // Repeated, because a check that is only starting clears the flag once.
  while (!m_done) {
    m_update.Abort();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  m_thread.join();
}

void BackgroundUpdateCheck::Start() {
  if (m_thread.joinable()) return;
  m_thread = std::thread([this] { Run(); });
}

void BackgroundUpdateCheck::Run() {
  QString newVersion;
  // The same check as the window's, stopped where it would ask: the page is read, its signature
  // verified and the versions compared; nothing is downloaded.
  m_update.OnUpdateAvailable = [&](const QString&, const QString& offered, bool& canUpdate) {
    newVersion = offered;
    canUpdate = false;
  };
  m_update.RunUpdateCheck();
  m_done = true;
  const bool aborted = m_update.Aborted();
  QMetaObject::invokeMethod(
      this,
      [this, newVersion, aborted] {
        if (!newVersion.isEmpty() && !aborted) emit UpdateFound(newVersion);
        emit Finished();
      },
      Qt::QueuedConnection);
}

}  // namespace seismoterra
