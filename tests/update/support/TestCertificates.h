// Certificates for the TLS tests, made afresh with the openssl tool in a temporary folder, so
// that no private key lives in the repository: a test certificate authority and three server
// certificates that a client must accept or refuse.
#pragma once

#include <QString>
#include <QTemporaryDir>

#include "tests/update/support/LoopbackServer.h"

class TestCertificates {
 public:
  TestCertificates();

  // Whether every file was made; Error() says what went wrong when not.
  bool Made() const { return m_made; }
  QString Error() const { return m_error; }

  // The test authority's certificate (PEM), the bundle a client is given to trust.
  QString CaFile() const { return m_folder.filePath(QStringLiteral("ca.pem")); }
  // Signed by the test authority for localhost and 127.0.0.1.
  ServerCertificate Trusted() const { return Leaf(QStringLiteral("trusted")); }
  // For localhost and 127.0.0.1, but signed by its own key.
  ServerCertificate SelfSigned() const { return Leaf(QStringLiteral("selfsigned")); }
  // Signed by the test authority, for a name that is neither localhost nor 127.0.0.1.
  ServerCertificate WrongName() const { return Leaf(QStringLiteral("wrongname")); }

 private:
  bool Make();
  bool MakeKey(const QString& name);
  bool MakeSignedLeaf(const QString& name, const QString& extensions);
  bool OpenSsl(const QStringList& arguments);
  ServerCertificate Leaf(const QString& name) const;
  QString File(const QString& name) const { return m_folder.filePath(name); }

  QTemporaryDir m_folder;
  bool m_made = false;
  QString m_error;
};
