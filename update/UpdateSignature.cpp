#include "UpdateSignature.h"

#include <sodium.h>

#include <QFile>

namespace seismoterra {

QByteArray DecodePublicKey(const QString& base64) {
  const auto decoded = QByteArray::fromBase64Encoding(base64.trimmed().toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded || decoded.decoded.size() != kPublicKeyBytes) return {};
  return decoded.decoded;
}

bool FileSignatureValid(const QString& file, const QByteArray& signature,
                        const QByteArray& publicKey) {
  if (signature.size() != kSignatureBytes || publicKey.size() != kPublicKeyBytes) return false;
  if (sodium_init() < 0) return false;
  QFile input(file);
  if (!input.open(QIODevice::ReadOnly)) return false;
  const qint64 size = input.size();
  static const unsigned char kEmpty = 0;
  const unsigned char* bytes = &kEmpty;
  if (size > 0) {
    bytes = input.map(0, size);
    if (bytes == nullptr) return false;
  }
  return crypto_sign_verify_detached(
             reinterpret_cast<const unsigned char*>(signature.constData()), bytes,
             static_cast<unsigned long long>(size),
             reinterpret_cast<const unsigned char*>(publicKey.constData())) == 0;
}

}  // namespace seismoterra
