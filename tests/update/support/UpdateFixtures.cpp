/*
 * Produces the material the update tests serve: key pairs, signatures, zip archives, version pages
 * and a script that leaves a marker. Nothing is kept between calls, so a test holds its own key
 * pair and passes it to each PutSigned.
 */
#include "tests/update/support/UpdateFixtures.h"

#include <sodium.h>
#include <zip.h>

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include "tests/update/support/LoopbackServer.h"

TestKeyPair MakeKeyPair() {
  // Only a negative result is a failure; 1 means the library was already initialised. Failure
  // returns an empty pair.
  if (sodium_init() < 0) return {};
  TestKeyPair keys;
  // libsodium writes fixed lengths through the raw pointers, so both buffers need their full size
  // first.
  keys.publicKey.resize(crypto_sign_PUBLICKEYBYTES);
  keys.secretKey.resize(crypto_sign_SECRETKEYBYTES);
  crypto_sign_keypair(reinterpret_cast<unsigned char*>(keys.publicKey.data()),
                      reinterpret_cast<unsigned char*>(keys.secretKey.data()));
  return keys;
}

QByteArray SignBytes(const QByteArray& data, const TestKeyPair& keys) {
  QByteArray signature(crypto_sign_BYTES, '\0');
  // The null pointer declines the signature length, which is always crypto_sign_BYTES. The secret
  // key must be full length, as no size is passed for it.
  crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                       reinterpret_cast<const unsigned char*>(data.constData()),
                       static_cast<unsigned long long>(data.size()),
                       reinterpret_cast<const unsigned char*>(keys.secretKey.constData()));
  return signature;
}

QByteArray MakeZip(const QList<ZipEntry>& entries) {
  QTemporaryDir dir;
  const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("archive.zip")));
  int error = 0;
  zip_t* archive = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) return {};
  for (const ZipEntry& entry : entries) {
    const QByteArray name = entry.name.toUtf8();
    zip_int64_t index = -1;
    // A name such as "docs/" becomes a directory entry, and its data is ignored.
    if (entry.name.endsWith(QLatin1Char('/'))) {
      index = zip_dir_add(archive, name.constData(), ZIP_FL_ENC_UTF_8);
    } else {
      // libzip reads the bytes when the archive is closed; entries outlives that.
      zip_source_t* source = zip_source_buffer(archive, entry.data.constData(),
                                               static_cast<zip_uint64_t>(entry.data.size()), 0);
      index = zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8);
    }
    // Unix permissions sit in the upper 16 bits of the external attributes: mode 0755 is 0x1ED and
    // is stored as 0x01ED0000.
    zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                     static_cast<zip_uint32_t>(entry.mode) << 16);
  }
  // The archive is written to disk here, so it can be read back only afterwards.
  zip_close(archive);
  QFile file(dir.filePath(QStringLiteral("archive.zip")));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString Sha256Hex(const QByteArray& data) {
  return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

QByteArray VersionPage(const QList<QPair<QString, QString>>& values) {
  QByteArray page = "<html><head>\r\n";
  for (const auto& [name, value] : values) {
    // Values go in unescaped, so they must hold no double quote.
    page += "<META NAME=\"" + name.toUtf8() + "\" CONTENT=\"" + value.toUtf8() + "\">\r\n";
  }
  return page + "</head><body></body></html>\r\n";
}

void PutSigned(const LoopbackServer& server, const QString& name, const QByteArray& bytes,
               const TestKeyPair& keys) {
  server.Put(name, bytes);
  // The signature covers exactly the bytes just put, so "setup.sh" gets a matching "setup.sh.sig".
  server.Put(name + QStringLiteral(".sig"), SignBytes(bytes, keys));
}

QByteArray MarkerScript(const QString& marker) {
  // Written beside the marker and renamed, so a reader never sees half of it.
  const QByteArray path = QFile::encodeName(marker);
  // The marker holds "started" and the script's arguments. Single quotes keep spaces in the path
  // intact, but the path itself must contain no single quote.
  return "#!/bin/sh\necho started \"$@\" > '" + path + ".part' && mv '" + path + ".part' '" + path +
         "'\n";
}
