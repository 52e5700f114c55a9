// Keys, signatures, archives and version pages for the update tests.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class LoopbackServer;

struct TestKeyPair {
  QByteArray publicKey;  // 32 bytes
  QByteArray secretKey;  // 64 bytes
  QString PublicKeyBase64() const { return QString::fromLatin1(publicKey.toBase64()); }
};

TestKeyPair MakeKeyPair();
// The detached Ed25519 signature (64 bytes) of data.
QByteArray SignBytes(const QByteArray& data, const TestKeyPair& keys);

struct ZipEntry {
  QString name;
  QByteArray data;
  unsigned mode = 0100644;  // Unix mode with the file type bits
};
QByteArray MakeZip(const QList<ZipEntry>& entries);

// The SHA-256 digest of data in hex, as a version page names its file.
QString Sha256Hex(const QByteArray& data);

// A version page with one META line for each name/value pair.
QByteArray VersionPage(const QList<QPair<QString, QString>>& values);

// Puts name and its signature (name + ".sig") on the server.
void PutSigned(const LoopbackServer& server, const QString& name, const QByteArray& bytes,
               const TestKeyPair& keys);

// A shell script that writes "started" and its arguments into the file marker.
QByteArray MarkerScript(const QString& marker);
