#include "engine/support/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/support/Errors.h"

namespace seismoterra {

namespace {

// Closes a file descriptor when it goes out of scope.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : m_fd(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (m_fd >= 0) ::close(m_fd);
  }
  int Get() const { return m_fd; }

 private:
  int m_fd;
};

}  // namespace

std::string FileErrorMessage(const char* action, const std::string& fileName,
                             const std::string& reason) {
  return std::string(action) + " file \"" + fileName + "\". " + reason;
}

std::string FileErrorMessage(const char* action, const std::string& fileName, int error) {
  return FileErrorMessage(action, fileName, std::strerror(error));
}

std::vector<std::uint8_t> ReadRegularFile(const std::string& fileName, std::uintmax_t maxBytes,
                                          const std::string& refusal) {
  // O_NONBLOCK keeps the open of a FIFO without a writer from blocking; reads from a regular
  // file ignore it.
  const FileDescriptor file(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (file.Get() < 0) throw EFileError(FileErrorMessage("Cannot open", fileName, errno));
  struct stat st;
  if (::fstat(file.Get(), &st) != 0)
    throw EFileError(FileErrorMessage("Cannot open", fileName, errno));
  if (S_ISDIR(st.st_mode)) throw EFileError(FileErrorMessage("Cannot read", fileName, EISDIR));
  if (!S_ISREG(st.st_mode) || static_cast<std::uintmax_t>(st.st_size) > maxBytes)
    throw EFileError(FileErrorMessage("Cannot open", fileName, refusal));

  std::vector<std::uint8_t> data;
  data.reserve(static_cast<std::size_t>(st.st_size));
  std::uint8_t chunk[65536];
  for (;;) {
    const ssize_t n = ::read(file.Get(), chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw EFileError(FileErrorMessage("Cannot read", fileName, errno));
    if (n == 0) return data;
    data.insert(data.end(), chunk, chunk + n);
    // The file grew beyond the cap while it was read.
    if (data.size() > maxBytes)
      throw EFileError(FileErrorMessage("Cannot open", fileName, refusal));
  }
}

}  // namespace seismoterra
