#include "cli/ViewsProgram.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "cli/Failures.h"

namespace seismoterra::cli {

std::string ViewsProgramPath() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  // The installed layout (bin/ and libexec/seismoterra/), which the build tree mirrors.
  return (self.parent_path() / SEISMOTERRA_VIEWS_PROGRAM).lexically_normal().string();
}

int StartViewsProgram(char** argv) {
  const std::string path = ViewsProgramPath();
  std::cout.flush();
  if (!path.empty()) ::execv(path.c_str(), argv);
  const int error = errno;
  std::cerr << "Cannot start \"" << (path.empty() ? SEISMOTERRA_VIEWS_PROGRAM : path)
            << "\", which draws the graphs and reports. " << std::strerror(error) << '\n';
  return kExitOther;
}

}  // namespace seismoterra::cli
