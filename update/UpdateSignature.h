// Detached Ed25519 signatures (libsodium) of downloaded update files.
#pragma once

#include <QByteArray>
#include <QString>

namespace seismoterra {

inline constexpr int kSignatureBytes = 64;
inline constexpr int kPublicKeyBytes = 32;

// The public key from its base64 text; empty when the text is not a 32-byte key.
QByteArray DecodePublicKey(const QString& base64);
// Whether signature (exactly 64 bytes) is the publisher's signature of bytes.
bool BytesSignatureValid(const QByteArray& bytes, const QByteArray& signature,
                         const QByteArray& publicKey);
// Whether signature (exactly 64 bytes) is the publisher's signature of the file's exact bytes.
bool FileSignatureValid(const QString& file, const QByteArray& signature,
                        const QByteArray& publicKey);

// The SHA-256 digest of a file's bytes; empty when the file cannot be read.
QByteArray FileDigest(const QString& file);

}  // namespace seismoterra
