// seismoterra-make-update: the publisher's side of the update check.
//
//   seismoterra-make-update keygen SECRET_KEY_FILE PUBLIC_KEY_FILE
//   seismoterra-make-update make --input FOLDER_OR_FILE --version X.Y.Z --secret-key FILE
//                                --base-url URL --out DIR [--name FILE.zip] [--product NAME]
//                                [--run-parameters TEXT]
//
// keygen writes a new Ed25519 key pair as base64 text (the secret file readable by its owner
// only). make packs the build into DIR/NAME (default "seismoterra-update.zip", Unix modes kept),
// signs the archive's exact bytes into DIR/NAME.sig (64 bytes) and writes the version page
// DIR/seisan.html that offers it at URL/NAME.
#include <sodium.h>
#include <zip.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSaveFile>
#include <cstdio>

namespace {

int Fail(const QString& message) {
  std::fprintf(stderr, "seismoterra-make-update: %s\n", qPrintable(message));
  return 1;
}

bool WriteFile(const QString& path, const QByteArray& bytes,
               QFileDevice::Permissions permissions = {}) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    return false;
  }
  return permissions == QFileDevice::Permissions() || QFile::setPermissions(path, permissions);
}

int KeyGen(const QString& secretPath, const QString& publicPath) {
  unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
  unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
  crypto_sign_keypair(publicKey, secretKey);
  const QByteArray secretText =
      QByteArray(reinterpret_cast<const char*>(secretKey), sizeof secretKey).toBase64() + "\n";
  sodium_memzero(secretKey, sizeof secretKey);
  if (!WriteFile(secretPath, secretText, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
    return Fail(QStringLiteral("cannot write ") + secretPath);
  }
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

int Make(const QMap<QString, QString>& options) {
  for (const char* required : {"--input", "--version", "--secret-key", "--base-url", "--out"}) {
    if (options.value(QLatin1String(required)).isEmpty()) {
      return Fail(QStringLiteral("missing ") + QLatin1String(required));
    }
  }
  QFile keyFile(options.value(QStringLiteral("--secret-key")));
  if (!keyFile.open(QIODevice::ReadOnly)) return Fail(QStringLiteral("cannot read the secret key"));
  QByteArray secretKey = QByteArray::fromBase64(keyFile.readAll().trimmed());
  if (secretKey.size() != crypto_sign_SECRETKEYBYTES) {
    return Fail(QStringLiteral("the secret key file holds no Ed25519 secret key"));
  }

  const QString outFolder = options.value(QStringLiteral("--out"));
  const QString name =
      options.value(QStringLiteral("--name"), QStringLiteral("seismoterra-update.zip"));
  if (!QDir().mkpath(outFolder)) return Fail(QStringLiteral("cannot create ") + outFolder);
  QMap<QString, QFileInfo> entries;
  QString error;
  const QString archivePath = QDir(outFolder).filePath(name);
  if (!CollectEntries(options.value(QStringLiteral("--input")), entries, error) ||
      !WriteArchive(archivePath, entries, error)) {
    return Fail(error);
  }

  QFile archive(archivePath);
  if (!archive.open(QIODevice::ReadOnly)) return Fail(QStringLiteral("cannot read ") + archivePath);
  const QByteArray bytes = archive.readAll();
  QByteArray signature(crypto_sign_BYTES, '\0');
  crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                       reinterpret_cast<const unsigned char*>(bytes.constData()),
                       static_cast<unsigned long long>(bytes.size()),
                       reinterpret_cast<const unsigned char*>(secretKey.constData()));
  sodium_memzero(secretKey.data(), static_cast<size_t>(secretKey.size()));
  if (!WriteFile(archivePath + QStringLiteral(".sig"), signature)) {
    return Fail(QStringLiteral("cannot write the signature"));
  }

  QString baseUrl = options.value(QStringLiteral("--base-url"));
  if (!baseUrl.endsWith(QLatin1Char('/'))) baseUrl += QLatin1Char('/');
  const QByteArray page =
      "<html><head>\r\n" +
      MetaLine("mxProduct",
               options.value(QStringLiteral("--product"), QStringLiteral("Seismoterra"))) +
      MetaLine("mxVersion", options.value(QStringLiteral("--version"))) +
      MetaLine("mxVerDate", QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))) +
      MetaLine("mxDownload", baseUrl + name) + MetaLine("mxClientSideName", name) +
      MetaLine("mxRunParameters", options.value(QStringLiteral("--run-parameters"))) +
      "</head><body></body></html>\r\n";
  if (!WriteFile(QDir(outFolder).filePath(QStringLiteral("seisan.html")), page)) {
    return Fail(QStringLiteral("cannot write the version page"));
  }
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  const QStringList arguments = QCoreApplication::arguments().mid(1);
  if (sodium_init() < 0) return Fail(QStringLiteral("libsodium cannot start"));
  if (arguments.size() == 3 && arguments.at(0) == QLatin1String("keygen")) {
    return KeyGen(arguments.at(1), arguments.at(2));
  }
  if (!arguments.isEmpty() && arguments.at(0) == QLatin1String("make") &&
      arguments.size() % 2 == 1) {
    QMap<QString, QString> options;
    for (qsizetype i = 1; i + 1 < arguments.size(); i += 2) {
      options.insert(arguments.at(i), arguments.at(i + 1));
    }
    return Make(options);
  }
  std::fprintf(stderr,
               "usage: seismoterra-make-update keygen SECRET_KEY_FILE PUBLIC_KEY_FILE\n"
               "       seismoterra-make-update make --input FOLDER_OR_FILE --version X.Y.Z\n"
               "           --secret-key FILE --base-url URL --out DIR [--name FILE.zip]\n"
               "           [--product NAME] [--run-parameters TEXT]\n");
  return 1;
}
