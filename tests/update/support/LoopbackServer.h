// The tests' HTTP server on 127.0.0.1 (update_server.py), serving the files of a temporary
// folder. It stops when the test's server object goes, or by itself after two minutes.
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class LoopbackServer {
 public:
  LoopbackServer();
  ~LoopbackServer();

  bool Running() const { return m_port != 0; }
  // "http://127.0.0.1:<port>/<mode>/<name>", modes as update_server.py describes.
  QString Url(const QString& mode, const QString& name) const;
  QString Url(const QString& name) const { return Url(QStringLiteral("files"), name); }
  // Writes a file the server offers.
  void Put(const QString& name, const QByteArray& bytes) const;
  QString Path(const QString& name) const;
  // Every request the server has seen so far, request lines and headers.
  QString RequestLog() const;

 private:
  QTemporaryDir m_root;
  QProcess m_process;
  int m_port = 0;
};
