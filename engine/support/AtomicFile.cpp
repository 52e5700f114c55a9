#include "engine/support/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string_view>

#include "engine/support/Errors.h"
#include "engine/support/FileBytes.h"

namespace seismoterra {
namespace {

// Writes all of data to fd; false with errno set on failure.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// The name of the hidden temporary file of a save: "." + the target's name (cut so the whole
// stays within the usual 255-byte limit) + "." + 16 hexadecimal digits + ".tmp".
constexpr std::size_t kTempBaseLength = 200;
constexpr std::size_t kTempSuffixDigits = 16;
constexpr std::string_view kTempExtension = ".tmp";
// A temporary file older than this belongs to no save still running: it was left by one that was
// killed.
constexpr auto kStaleTempAge = std::chrono::minutes(1);

std::string TempPrefix(const std::filesystem::path& target) {
  return "." + target.filename().string().substr(0, kTempBaseLength) + ".";
}

bool IsTempNameOf(const std::string& name, const std::string& prefix) {
  if (name.size() != prefix.size() + kTempSuffixDigits + kTempExtension.size()) return false;
  if (name.compare(0, prefix.size(), prefix) != 0) return false;
  if (!name.ends_with(kTempExtension)) return false;
  const std::string_view digits = std::string_view(name).substr(prefix.size(), kTempSuffixDigits);
  return std::all_of(digits.begin(), digits.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Creates a new hidden file next to target with the permissions a plain fopen would give it
// (0666 less the umask, applied by open itself); -1 with errno set on failure.
int CreateTempFile(const std::filesystem::path& target, std::string& tempName) {
  const std::string prefix = TempPrefix(target);
  std::random_device entropy;
  std::mt19937_64 random((static_cast<std::uint64_t>(entropy()) << 32) ^ entropy() ^
                         static_cast<std::uint64_t>(::getpid()));
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[kTempSuffixDigits + 1];
    std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random()));
    tempName = (target.parent_path() / (prefix + suffix + std::string(kTempExtension))).string();
    const int fd = ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Removes the temporary files of target that saves killed before their rename left behind.
// Files of a save that may still be running (younger than kStaleTempAge) stay; failures are
// ignored, the save itself has succeeded.
void RemoveStaleTempFiles(const std::filesystem::path& target) {
  namespace fs = std::filesystem;
  const std::string prefix = TempPrefix(target);
  const fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  const auto now = fs::file_time_type::clock::now();
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code entryError;
    if (!IsTempNameOf(it->path().filename().string(), prefix)) continue;
    if (!it->is_regular_file(entryError) || it->is_symlink(entryError)) continue;
    const auto modified = it->last_write_time(entryError);
    if (!entryError && now - modified > kStaleTempAge) fs::remove(it->path(), entryError);
  }
}

// Most links a path may pass through, as the kernel allows (Linux' MAXSYMLINKS).
constexpr int kMaxLinkHops = 40;

// The file a save must replace. A symbolic link is followed, so the link itself stays, also when
// its target does not exist yet but the target's folder does (as a plain write would create it);
// a link whose target's folder is missing, or a loop of links, is refused.
std::string ResolveTarget(const std::string& fileName) {
  namespace fs = std::filesystem;
  fs::path path = fileName;
  for (int hops = 0;; ++hops) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    if (hops == kMaxLinkHops) throw EFileError(FileErrorMessage("Cannot create", fileName, ELOOP));
    std::error_code ec;
    const fs::path next = fs::read_symlink(path, ec);
    if (ec) throw EFileError(FileErrorMessage("Cannot create", fileName, ec.value()));
    // Joined, not normalised: ".." after a linked folder is the kernel's to resolve.
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  if (path != fileName) {
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    struct stat st;
    if (::stat(folder.c_str(), &st) != 0)
      throw EFileError(FileErrorMessage("Cannot create", fileName, errno));
    if (!S_ISDIR(st.st_mode))
      throw EFileError(FileErrorMessage("Cannot create", fileName, ENOTDIR));
  }
  return path.string();
}

// A save replaces the target by renaming a new file over it, which the folder's permissions
// allow even when the file's own forbid writing. Such a file is refused as a plain write would
// refuse it. access() says what the kernel allows the saving user; root passes it whatever the
// mode, so a file without any write permission bit counts as read-only for everyone.
void RefuseReadOnlyTarget(const std::string& target, const std::string& fileName) {
  struct stat st;
  if (::stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  if (::access(target.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS))
    throw EFileError(FileErrorMessage("Cannot create", fileName, errno));
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
    throw EFileError(FileErrorMessage("Cannot create", fileName, EACCES));
}

// Flushes the directory entry of a rename to disk; a failure here is not worth failing the save.
void SyncDirectory(const std::filesystem::path& file) {
  std::filesystem::path dir = file.parent_path();
  if (dir.empty()) dir = ".";
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void WriteFileAtomically(const std::string& fileName, std::span<const std::uint8_t> data) {
  const std::string target = ResolveTarget(fileName);
  RefuseReadOnlyTarget(target, fileName);
  std::string tempName;
  const int fd = CreateTempFile(target, tempName);
  if (fd < 0) throw EFileError(FileErrorMessage("Cannot create", fileName, errno));

  const char* failedAction = nullptr;
  int error = 0;
  const auto fail = [&](const char* action) {
    if (!failedAction) {
      failedAction = action;
      error = errno;
    }
  };

  struct stat existing;
  if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) &&
      ::fchmod(fd, existing.st_mode & 07777) != 0)
    fail("Cannot create");
  if (!failedAction && !WriteAll(fd, data.data(), data.size())) fail("Cannot write");
  if (!failedAction && ::fsync(fd) != 0) fail("Cannot write");
  if (::close(fd) != 0) fail("Cannot write");
  if (!failedAction && ::rename(tempName.c_str(), target.c_str()) != 0) fail("Cannot create");

  if (failedAction) {
    ::unlink(tempName.c_str());
    throw EFileError(FileErrorMessage(failedAction, fileName, error));
  }
  SyncDirectory(target);
  RemoveStaleTempFiles(target);
}

}  // namespace seismoterra
