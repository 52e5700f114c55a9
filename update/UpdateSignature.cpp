#include "update/UpdateSignature.h"

#include <sodium.h>

#include <QFile>

namespace seismoterra {

QByteArray DecodePublicKey(const QString& base64) {
  const auto decoded = QByteArray::fromBase64Encoding(base64.trimmed().toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded || decoded.decoded.size() != kPublicKeyBytes) return {};
  return decoded.decoded;
}

namespace {

bool SignatureValid(const unsigned char* bytes, qint64 size, const QByteArray& signature,
                    const QByteArray& publicKey) {
  if (signature.size() != kSignatureBytes || publicKey.size() != kPublicKeyBytes) return false;
  if (sodium_init() < 0) return false;
  return crypto_sign_verify_detached(
             reinterpret_cast<const unsigned char*>(signature.constData()), bytes,
             static_cast<unsigned long long>(size),
             reinterpret_cast<const unsigned char*>(publicKey.constData())) == 0;
}

}  // namespace

bool BytesSignatureValid(const QByteArray& bytes, const QByteArray& signature,
                         const QByteArray& publicKey) {
  return SignatureValid(reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size(),
                        signature, publicKey);
}

bool FileSignatureValid(const QString& file, const QByteArray& signature,
                        const QByteArray& publicKey) {
  QFile input(file);
  if (!input.open(QIODevice::ReadOnly)) return false;
  const qint64 size = input.size();
  static const unsigned char kEmpty = 0;
  const unsigned char* bytes = &kEmpty;
  if (size > 0) {
    bytes = input.map(0, size);
    if (bytes == nullptr) return false;
  }
  return SignatureValid(bytes, size, signature, publicKey);
}

QByteArray FileDigest(const QString& file) {
  if (sodium_init() < 0) return {};
  QFile input(file);
  if (!input.open(QIODevice::ReadOnly)) return {};
  crypto_hash_sha256_state state;
  crypto_hash_sha256_init(&state);
  char buffer[64 * 1024];
  for (;;) {
    const qint64 got = input.read(buffer, sizeof buffer);
    if (got < 0) return {};
    if (got == 0) break;
    crypto_hash_sha256_update(&state, reinterpret_cast<const unsigned char*>(buffer),
                              static_cast<unsigned long long>(got));
  }
  QByteArray digest(crypto_hash_sha256_BYTES, '\0');
  crypto_hash_sha256_final(&state, reinterpret_cast<unsigned char*>(digest.data()));
  return digest;
}

}  // namespace seismoterra
