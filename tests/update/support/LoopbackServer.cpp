/*
 * Runs a Python server as a child process and works with it through a shared temporary folder and
 * its pipes. Put writes the files it serves and RequestLog reads back what it recorded, while the
 * port arrives on its standard output. Both constructors block in Start until the port is known or
 * the start fails, and a failed start leaves the port at 0.
 */
#include "tests/update/support/LoopbackServer.h"

#include <QFile>

LoopbackServer::LoopbackServer() {
  Start({});
}

LoopbackServer::LoopbackServer(const ServerCertificate& certificate) : m_tls(true) {
  Start({QStringLiteral("--tls"), certificate.CertificateFile, certificate.KeyFile});
}

void LoopbackServer::Start(const QStringList& options) {
  // A proxy configured in the environment must not see the tests' requests.
  qputenv("no_proxy", "127.0.0.1,localhost");
  qputenv("NO_PROXY", "127.0.0.1,localhost");
  m_process.setProgram(QStringLiteral("python3"));
  m_process.setArguments(QStringList{QStringLiteral(SEISMOTERRA_UPDATE_SERVER), m_root.path()} +
                         options);
  m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  m_process.start();
  if (!m_process.waitForStarted(10000)) return;
  // The ten seconds apply to each wait for output, not to the whole start.
  while (m_process.waitForReadyRead(10000)) {
    const QByteArray line = m_process.readLine().trimmed();
    if (line.startsWith("PORT ")) {
      // "PORT 40123" gives 40123; text that is no number gives 0, which Running() reports as not
      // running.
      m_port = line.mid(5).toInt();
      break;
    }
  }
}

LoopbackServer::~LoopbackServer() {
  m_process.closeWriteChannel();
  if (!m_process.waitForFinished(5000)) {
    // The second wait lets the killed process end before m_process is destroyed.
    m_process.kill();
    m_process.waitForFinished(5000);
  }
}

QString LoopbackServer::Url(const QString& mode, const QString& name) const {
  return UrlAt(QStringLiteral("127.0.0.1"), mode, name);
}

QString LoopbackServer::UrlAt(const QString& host, const QString& mode, const QString& name) const {
  const QString scheme = m_tls ? QStringLiteral("https") : QStringLiteral("http");
  return QStringLiteral("%1://%2:%3/%4/%5").arg(scheme, host).arg(m_port).arg(mode, name);
}

void LoopbackServer::Put(const QString& name, const QByteArray& bytes) const {
  QFile file(Path(name));
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

QString LoopbackServer::Path(const QString& name) const {
  return m_root.filePath(name);
}

QString LoopbackServer::RequestLog() const {
  QFile file(Path(QStringLiteral("requests.log")));
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
