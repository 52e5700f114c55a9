// The tests' HTTP server on 127.0.0.1 (update_server.py), serving the files of a temporary
// folder, over plain HTTP or over TLS with a given certificate. It stops when the test's server
// object goes, or by itself after two minutes.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A PEM certificate chain and the PEM file of its private key, for a TLS server.
struct ServerCertificate {
  QString CertificateFile;
  QString KeyFile;
};

class LoopbackServer {
 public:
  // Plain HTTP.
  LoopbackServer();
  // HTTPS with the given certificate.
  explicit LoopbackServer(const ServerCertificate& certificate);
  ~LoopbackServer();

  bool Running() const { return m_port != 0; }
  int Port() const { return m_port; }
  // "http://127.0.0.1:<port>/<mode>/<name>" ("https://" for a TLS server), modes as
  // update_server.py describes.
  QString Url(const QString& mode, const QString& name) const;
  QString Url(const QString& name) const { return Url(QStringLiteral("files"), name); }
  // The same address with another name for the server, such as "localhost".
  QString UrlAt(const QString& host, const QString& mode, const QString& name) const;
  // Writes a file the server offers.
  void Put(const QString& name, const QByteArray& bytes) const;
  QString Path(const QString& name) const;
  // Every request the server has seen so far, request lines and headers.
  QString RequestLog() const;

 private:
  void Start(const QStringList& options);

  QTemporaryDir m_root;
  QProcess m_process;
  int m_port = 0;
  bool m_tls = false;
};
