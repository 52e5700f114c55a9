#include "cli/FileList.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "engine/support/Errors.h"
#include "engine/support/FileBytes.h"

namespace seismoterra::cli {
namespace {

// The whole text of the descriptor; the name is for the messages.
std::string ReadAll(int fd, const std::string& name) {
  std::string text;
  char chunk[65536];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw EFileError(FileErrorMessage("Cannot read", name, errno));
    if (n == 0) return text;
    text.append(chunk, static_cast<std::size_t>(n));
  }
}

std::string ReadSource(const std::string& source) {
  if (source == kStandardInputName) return ReadAll(STDIN_FILENO, "standard input");
  const int fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) throw EFileError(FileErrorMessage("Cannot open", source, errno));
  try {
    std::string text = ReadAll(fd, source);
    ::close(fd);
    return text;
  } catch (...) {
    ::close(fd);
    throw;
  }
}

}  // namespace

void AppendFileList(const std::string& source, std::vector<std::string>& files) {
  const std::string text = ReadSource(source);
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    if (!line.empty()) files.emplace_back(line);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
}

}  // namespace seismoterra::cli
