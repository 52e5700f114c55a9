// The automatic update check: reads and verifies the version page on a thread of its own, so the
// main window is never blocked and never loses the keyboard. Nothing is shown; only a newer
// version is reported back, on the thread that owns this object.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <thread>

#include "update/WebUpdate.h"

namespace seismoterra {

class BackgroundUpdateCheck : public QObject {
  Q_OBJECT

 public:
  BackgroundUpdateCheck(const QString& versionPage, const QString& currentVersion,
                        const QByteArray& publicKey, const QString& caFile,
                        QObject* parent = nullptr);
  // Stops a running check (within 50 ms) and waits for its thread.
  ~BackgroundUpdateCheck() override;

  void Start();
  bool Running() const { return m_thread.joinable() && !m_done; }

 signals:
  void UpdateFound(const QString& newVersion);
  // Always, once the check has ended (after UpdateFound when there was one).
  void Finished();

 private:
  void Run();

  TmxWebUpdate m_update;
  std::thread m_thread;
  std::atomic<bool> m_done = false;
};

}  // namespace seismoterra
