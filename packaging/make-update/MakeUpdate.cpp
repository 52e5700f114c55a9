// seismoterra-make-update: the publisher's side of the update check.
//
//   seismoterra-make-update keygen SECRET_KEY_FILE PUBLIC_KEY_FILE
//   seismoterra-make-update make --input FOLDER_OR_FILE --version X.Y.Z --secret-key FILE
//                                --base-url URL --out DIR [--name FILE.zip] [--product NAME]
//                                [--run-parameters TEXT]
//
// keygen writes a new Ed25519 key pair as base64 text (the secret file created readable by its
// owner only); it never replaces an existing file.
//
// make packs the build into DIR/NAME (default "seismoterra-update.zip", Unix modes kept), signs
// the archive's exact bytes into DIR/NAME.sig (64 bytes), writes the version page DIR/seisan.html
// that offers it at URL/NAME and signs the page's exact bytes into DIR/seisan.html.sig. Options
// the page or the program cannot carry are refused before anything is written (MakeOptions.h).
#include <sodium.h>
#include <zip.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSaveFile>
#include <cstdio>

#include "packaging/make-update/MakeOptions.h"

using namespace seismoterra;

namespace {

int Fail(const QString& message) {
  std::fprintf(stderr, "seismoterra-make-update: %s\n", qPrintable(message));
  return 1;
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// A new file created readable by its owner only from the start, so the secret is never
// readable by others, not even for a moment; an existing file is left alone.
bool WriteNewPrivateFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
    return false;
  }
  if (file.write(bytes) == bytes.size() && file.flush()) return true;
  file.close();
  file.remove();
  return false;
}

// An existing key file is never replaced: a lost secret key cannot sign another update.
int KeyGen(const QString& secretPath, const QString& publicPath) {
  for (const QString& path : {secretPath, publicPath}) {
    if (QFileInfo::exists(path))
      return Fail(path + QStringLiteral(" exists already; not replaced"));
  }
  unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
  unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
  crypto_sign_keypair(publicKey, secretKey);
  QByteArray secretText =
      QByteArray(reinterpret_cast<const char*>(secretKey), sizeof secretKey).toBase64() + "\n";
  sodium_memzero(secretKey, sizeof secretKey);
  const bool secretWritten = WriteNewPrivateFile(secretPath, secretText);
  sodium_memzero(secretText.data(), static_cast<size_t>(secretText.size()));
  if (!secretWritten) return Fail(QStringLiteral("cannot write ") + secretPath);
  const QByteArray publicText =
      QByteArray(reinterpret_cast<const char*>(publicKey), sizeof publicKey).toBase64() + "\n";
  if (!WriteFile(publicPath, publicText)) return Fail(QStringLiteral("cannot write ") + publicPath);
  return 0;
}

unsigned UnixMode(const QFileInfo& info) {
  const QFileDevice::Permissions p = info.permissions();
  unsigned mode = 0;
  if (p & QFileDevice::ReadOwner) mode |= 0400;
  if (p & QFileDevice::WriteOwner) mode |= 0200;
  if (p & QFileDevice::ExeOwner) mode |= 0100;
  if (p & QFileDevice::ReadGroup) mode |= 040;
  if (p & QFileDevice::WriteGroup) mode |= 020;
  if (p & QFileDevice::ExeGroup) mode |= 010;
  if (p & QFileDevice::ReadOther) mode |= 04;
  if (p & QFileDevice::WriteOther) mode |= 02;
  if (p & QFileDevice::ExeOther) mode |= 01;
  return (info.isDir() ? 040000u : 0100000u) | mode;
}

// Entry name -> file; a folder's content in name order, a single file under its own name.
bool CollectEntries(const QString& input, QMap<QString, QFileInfo>& entries, QString& error) {
  const QFileInfo root(input);
  if (root.isSymLink()) {
    error = QStringLiteral("symbolic links are not packed: ") + input;
    return false;
  }
  if (root.isFile()) {
    entries.insert(root.fileName(), root);
    return true;
  }
  if (!root.isDir()) {
    error = QStringLiteral("no such file or folder: ") + input;
    return false;
  }
  const QDir base(root.absoluteFilePath());
  QDirIterator it(root.absoluteFilePath(),
                  QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo info(it.next());
    if (info.isSymLink()) {
      error = QStringLiteral("symbolic links are not packed: ") + info.filePath();
      return false;
    }
    const QString name = base.relativeFilePath(info.absoluteFilePath());
    entries.insert(info.isDir() ? name + QLatin1Char('/') : name, info);
  }
  return true;
}

bool WriteArchive(const QString& archivePath, const QMap<QString, QFileInfo>& entries,
                  QString& error) {
  QFile::remove(archivePath);
  int code = 0;
  zip_t* archive = zip_open(QFile::encodeName(archivePath).constData(), ZIP_CREATE, &code);
  if (archive == nullptr) {
    error = QStringLiteral("cannot create ") + archivePath;
    return false;
  }
  for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
    const QByteArray name = it.key().toUtf8();
    zip_int64_t index = -1;
    if (it.value().isDir()) {
      index = zip_dir_add(archive, name.constData(), ZIP_FL_ENC_UTF_8);
    } else {
      zip_source_t* source = zip_source_file(
          archive, QFile::encodeName(it.value().absoluteFilePath()).constData(), 0, -1);
      index = source ? zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8) : -1;
      if (index < 0 && source) zip_source_free(source);
    }
    if (index < 0 ||
        zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0,
                                         ZIP_OPSYS_UNIX, UnixMode(it.value()) << 16) != 0) {
      error = QStringLiteral("cannot pack ") + it.key();
      zip_discard(archive);
      return false;
    }
  }
  if (zip_close(archive) != 0) {
    error = QStringLiteral("cannot write ") + archivePath;
    zip_discard(archive);
    return false;
  }
  return true;
}

QByteArray MetaLine(const char* name, const QString& value) {
  return QByteArray("<META NAME=\"") + name + "\" CONTENT=\"" + value.toUtf8() + "\">\r\n";
}

// The page names the archive's SHA-256 digest too, so a signed but older archive handed out at
// the download address is not taken for the version the page offers.
QByteArray VersionPage(const MakeOptions& options, const QByteArray& archive) {
  const QByteArray digest = QCryptographicHash::hash(archive, QCryptographicHash::Sha256).toHex();
  return "<html><head>\r\n" + MetaLine("mxProduct", options.product) +
         MetaLine("mxVersion", options.version) +
         MetaLine("mxVerDate", QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))) +
         MetaLine("mxDownload", options.DownloadAddress()) +
         MetaLine("mxClientSideName", options.name) +
         MetaLine("mxRunParameters", options.runParameters) +
         MetaLine("mxSha256", QString::fromLatin1(digest)) + "</head><body></body></html>\r\n";
}

// The Ed25519 secret key (64 bytes) from its base64 file; empty when the file holds none.
QByteArray ReadSecretKey(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QByteArray text = file.readAll();
  QByteArray key = QByteArray::fromBase64(text.trimmed());
  sodium_memzero(text.data(), static_cast<size_t>(text.size()));
  if (key.size() == crypto_sign_SECRETKEYBYTES) return key;
  sodium_memzero(key.data(), static_cast<size_t>(key.size()));
  return {};
}

QByteArray Sign(const QByteArray& bytes, const QByteArray& secretKey) {
  QByteArray signature(crypto_sign_BYTES, '\0');
  crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                       reinterpret_cast<const unsigned char*>(bytes.constData()),
                       static_cast<unsigned long long>(bytes.size()),
                       reinterpret_cast<const unsigned char*>(secretKey.constData()));
  return signature;
}

// Writes the archive, the version page and the signature of each; the key is checked already.
int WriteRelease(const MakeOptions& options, const QMap<QString, QFileInfo>& entries,
                 const QByteArray& secretKey) {
  if (!QDir().mkpath(options.out)) return Fail(QStringLiteral("cannot create ") + options.out);
  const QDir out(options.out);
  const QString archivePath = out.filePath(options.name);
  QString error;
  if (!WriteArchive(archivePath, entries, error)) return Fail(error);
  QFile archive(archivePath);
  if (!archive.open(QIODevice::ReadOnly)) return Fail(QStringLiteral("cannot read ") + archivePath);
  const QByteArray archiveBytes = archive.readAll();
  if (!WriteFile(archivePath + QStringLiteral(".sig"), Sign(archiveBytes, secretKey))) {
    return Fail(QStringLiteral("cannot write the archive's signature"));
  }

  // The program believes the page's version, file name and run parameters only when its own
  // signature verifies.
  const QByteArray page = VersionPage(options, archiveBytes);
  const QString pagePath = out.filePath(QStringLiteral("seisan.html"));
  if (!WriteFile(pagePath, page)) return Fail(QStringLiteral("cannot write the version page"));
  if (!WriteFile(pagePath + QStringLiteral(".sig"), Sign(page, secretKey))) {
    return Fail(QStringLiteral("cannot write the version page's signature"));
  }
  return 0;
}

// Everything is checked before the first file is written, so a refused release leaves --out
// as it was.
int Make(const QStringList& arguments) {
  MakeOptions options;
  QString error;
  if (!ReadMakeOptions(arguments, options, error)) return Fail(error);
  QByteArray secretKey = ReadSecretKey(options.secretKey);
  if (secretKey.isEmpty()) {
    return Fail(QStringLiteral("the secret key file holds no Ed25519 secret key: ") +
                options.secretKey);
  }
  QMap<QString, QFileInfo> entries;
  const int result = CollectEntries(options.input, entries, error)
                         ? WriteRelease(options, entries, secretKey)
                         : Fail(error);
  sodium_memzero(secretKey.data(), static_cast<size_t>(secretKey.size()));
  return result;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  const QStringList arguments = QCoreApplication::arguments().mid(1);
  if (sodium_init() < 0) return Fail(QStringLiteral("libsodium cannot start"));
  if (arguments.size() == 3 && arguments.at(0) == QLatin1String("keygen")) {
    return KeyGen(arguments.at(1), arguments.at(2));
  }
  if (!arguments.isEmpty() && arguments.at(0) == QLatin1String("make")) {
    return Make(arguments.mid(1));
  }
  std::fprintf(stderr,
               "usage: seismoterra-make-update keygen SECRET_KEY_FILE PUBLIC_KEY_FILE\n"
               "       seismoterra-make-update make --input FOLDER_OR_FILE --version X.Y.Z\n"
               "           --secret-key FILE --base-url URL --out DIR [--name FILE.zip]\n"
               "           [--product NAME] [--run-parameters TEXT]\n");
  return 1;
}
