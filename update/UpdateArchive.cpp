#include "UpdateArchive.h"

#include <sys/stat.h>
#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <memory>
#include <vector>

namespace seismoterra {

namespace {

struct Entry {
  zip_uint64_t index = 0;
  QString name;
  zip_uint64_t size = 0;
  bool directory = false;
  mode_t mode = 0;  // Unix mode bits, 0 when the archive records none
};

struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

bool NameIsSafe(const QString& name) {
  if (name.isEmpty() || name.contains(QLatin1String(".."))) return false;
  if (name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\'))) return false;
  // A drive letter makes a Windows-style absolute name.
  return !(name.size() >= 2 && name.at(1) == QLatin1Char(':'));
}

bool ReadEntries(zip_t* archive, qint64 maxUnpackedBytes, std::vector<Entry>& entries) {
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  qint64 total = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, i, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) ||
        !(stat.valid & ZIP_STAT_SIZE)) {
      return false;
    }
    Entry entry;
    entry.index = static_cast<zip_uint64_t>(i);
    entry.name = QString::fromUtf8(stat.name);
    entry.size = stat.size;
    entry.directory = entry.name.endsWith(QLatin1Char('/'));
    if (!NameIsSafe(entry.name)) return false;
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, i, 0, &system, &attributes) == 0 &&
        system == ZIP_OPSYS_UNIX) {
      entry.mode = static_cast<mode_t>(attributes >> 16);
      if (S_ISLNK(entry.mode)) return false;
      if (S_ISDIR(entry.mode)) entry.directory = true;
    }
    total += static_cast<qint64>(entry.size);
    if (entry.size > static_cast<zip_uint64_t>(maxUnpackedBytes) || total > maxUnpackedBytes) {
      return false;
    }
    entries.push_back(entry);
  }
  return true;
}

QFileDevice::Permissions PermissionsOf(mode_t mode) {
  // Without recorded bits a file is readable and writable by its owner, readable by others.
  if ((mode & 0777) == 0) mode = 0644;
  QFileDevice::Permissions permissions;
  const std::pair<mode_t, QFileDevice::Permission> bits[] = {
      {S_IRUSR, QFileDevice::ReadOwner},  {S_IWUSR, QFileDevice::WriteOwner},
      {S_IXUSR, QFileDevice::ExeOwner},   {S_IRGRP, QFileDevice::ReadGroup},
      {S_IWGRP, QFileDevice::WriteGroup}, {S_IXGRP, QFileDevice::ExeGroup},
      {S_IROTH, QFileDevice::ReadOther},  {S_IWOTH, QFileDevice::WriteOther},
      {S_IXOTH, QFileDevice::ExeOther}};
  for (const auto& [bit, permission] : bits) {
    if (mode & bit) permissions |= permission;
  }
  if (permissions & QFileDevice::ReadOwner) permissions |= QFileDevice::ReadUser;
  if (permissions & QFileDevice::WriteOwner) permissions |= QFileDevice::WriteUser;
  if (permissions & QFileDevice::ExeOwner) permissions |= QFileDevice::ExeUser;
  return permissions;
}

// Writes one entry; never more than the size the archive announced for it.
bool ExtractFile(zip_t* archive, const Entry& entry, const QString& target) {
  if (!QDir().mkpath(QFileInfo(target).absolutePath())) return false;
  std::unique_ptr<zip_file_t, EntryCloser> source(zip_fopen_index(archive, entry.index, 0));
  if (!source) return false;
  QFile output(target);
  if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  char buffer[64 * 1024];
  zip_uint64_t written = 0;
  for (;;) {
    const zip_int64_t got = zip_fread(source.get(), buffer, sizeof buffer);
    if (got < 0) return false;
    if (got == 0) break;
    written += static_cast<zip_uint64_t>(got);
    if (written > entry.size || output.write(buffer, got) != got) return false;
  }
  if (written != entry.size) return false;
  output.close();
  return output.setPermissions(PermissionsOf(entry.mode));
}

}  // namespace

bool UnpackArchive(const QString& archive, const QString& folder, qint64 maxUnpackedBytes,
                   QString& program) {
  program.clear();
  int error = 0;
  std::unique_ptr<zip_t, ArchiveCloser> zip(
      zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
  if (!zip) return false;
  std::vector<Entry> entries;
  if (!ReadEntries(zip.get(), maxUnpackedBytes, entries)) return false;

  const QString base = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
  QStringList executables;
  for (const Entry& entry : entries) {
    const QString target = base + entry.name;
    if (entry.directory) {
      if (!QDir().mkpath(target)) return false;
      continue;
    }
    if (!ExtractFile(zip.get(), entry, target)) return false;
    if (entry.mode & (S_IXUSR | S_IXGRP | S_IXOTH)) executables.append(entry.name);
  }
  executables.sort();
  if (!executables.isEmpty()) program = base + executables.constFirst();
  return true;
}

}  // namespace seismoterra
