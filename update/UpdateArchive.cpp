#include "update/UpdateArchive.h"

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

// A limit in the unit it was most likely set in.
QString SizeText(qint64 bytes) {
  constexpr qint64 kMebibyte = qint64(1) << 20;
  if (bytes >= kMebibyte && bytes % kMebibyte == 0) {
    return QStringLiteral("%1 MB").arg(bytes / kMebibyte);
  }
  return QStringLiteral("%1 bytes").arg(bytes);
}

// Lists the entries, or says why the archive is refused.
QString ReadEntries(zip_t* archive, qint64 maxUnpackedBytes, std::vector<Entry>& entries) {
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  qint64 total = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, i, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) ||
        !(stat.valid & ZIP_STAT_SIZE)) {
      return QStringLiteral("entry %1 is damaged").arg(i + 1);
    }
    Entry entry;
    entry.index = static_cast<zip_uint64_t>(i);
    entry.name = QString::fromUtf8(stat.name);
    entry.size = stat.size;
    entry.directory = entry.name.endsWith(QLatin1Char('/'));
    if (!NameIsSafe(entry.name)) {
      return QStringLiteral("%1 contains a path outside its folder").arg(entry.name);
    }
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, i, 0, &system, &attributes) == 0 &&
        system == ZIP_OPSYS_UNIX) {
      entry.mode = static_cast<mode_t>(attributes >> 16);
      if (S_ISLNK(entry.mode)) return QStringLiteral("%1 is a link").arg(entry.name);
      if (S_ISDIR(entry.mode)) entry.directory = true;
    }
    total += static_cast<qint64>(entry.size);
    if (entry.size > static_cast<zip_uint64_t>(maxUnpackedBytes) || total > maxUnpackedBytes) {
      return QStringLiteral("it unpacks to more than %1").arg(SizeText(maxUnpackedBytes));
    }
    entries.push_back(entry);
  }
  return {};
}

bool MarkedExecutable(const Entry& entry) {
  return (entry.mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
}

// 0755 for a program, 0644 for anything else, whatever the archive recorded.
QFileDevice::Permissions PermissionsOf(const Entry& entry) {
  QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                         QFileDevice::ReadUser | QFileDevice::WriteUser |
                                         QFileDevice::ReadGroup | QFileDevice::ReadOther;
  if (MarkedExecutable(entry)) {
    permissions |= QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup |
                   QFileDevice::ExeOther;
  }
  return permissions;
}

enum class ExtractResult { Written, Damaged, Aborted };

// Writes one entry; never more than the size the archive announced for it.
ExtractResult ExtractFile(zip_t* archive, const Entry& entry, const QString& target,
                          const std::atomic<bool>& aborted) {
  if (!QDir().mkpath(QFileInfo(target).absolutePath())) return ExtractResult::Damaged;
  std::unique_ptr<zip_file_t, EntryCloser> source(zip_fopen_index(archive, entry.index, 0));
  if (!source) return ExtractResult::Damaged;
  QFile output(target);
  // Created without group or other write from the start, not only once it is complete.
  if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
    return ExtractResult::Damaged;
  }
  char buffer[64 * 1024];
  zip_uint64_t written = 0;
  for (;;) {
    if (aborted) return ExtractResult::Aborted;
    const zip_int64_t got = zip_fread(source.get(), buffer, sizeof buffer);
    if (got < 0) return ExtractResult::Damaged;
    if (got == 0) break;
    written += static_cast<zip_uint64_t>(got);
    if (written > entry.size || output.write(buffer, got) != got) return ExtractResult::Damaged;
  }
  if (written != entry.size) return ExtractResult::Damaged;
  output.close();
  return output.setPermissions(PermissionsOf(entry)) ? ExtractResult::Written
                                                     : ExtractResult::Damaged;
}

}  // namespace

UnpackOutcome UnpackArchive(const QString& archive, const QString& folder, qint64 maxUnpackedBytes,
                            const std::atomic<bool>& aborted, const UnpackProgress& progress) {
  UnpackOutcome outcome;
  int error = 0;
  std::unique_ptr<zip_t, ArchiveCloser> zip(
      zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
  if (!zip) {
    outcome.Refusal = QStringLiteral("it is not a valid zip archive");
    return outcome;
  }
  std::vector<Entry> entries;
  outcome.Refusal = ReadEntries(zip.get(), maxUnpackedBytes, entries);
  if (!outcome.Refusal.isEmpty()) return outcome;

  const QString base = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
  QStringList executables;
  const qint64 total = static_cast<qint64>(entries.size());
  qint64 done = 0;
  for (const Entry& entry : entries) {
    if (aborted) {
      outcome.Aborted = true;
      return outcome;
    }
    const QString target = base + entry.name;
    if (entry.directory) {
      if (!QDir().mkpath(target)) {
        outcome.Refusal = QStringLiteral("%1 cannot be created").arg(entry.name);
        return outcome;
      }
    } else {
      const ExtractResult result = ExtractFile(zip.get(), entry, target, aborted);
      if (result == ExtractResult::Aborted) {
        outcome.Aborted = true;
        return outcome;
      }
      if (result == ExtractResult::Damaged) {
        outcome.Refusal = QStringLiteral("%1 is damaged").arg(entry.name);
        return outcome;
      }
      if (MarkedExecutable(entry)) executables.append(entry.name);
    }
    if (progress) progress(++done, total);
  }
  executables.sort();
  if (!executables.isEmpty()) outcome.Program = base + executables.constFirst();
  outcome.Succeeded = true;
  return outcome;
}

}  // namespace seismoterra
