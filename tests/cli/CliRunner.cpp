#include "tests/cli/CliRunner.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace seismoterra::testing {
namespace {

std::string TempFile() {
  char pattern[] = "/tmp/cli-output-XXXXXX";
  const int fd = mkstemp(pattern);
  if (fd < 0) throw std::runtime_error("mkstemp failed");
  close(fd);
  return pattern;
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::remove(path.c_str());
  return text.str();
}

}  // namespace

CliResult RunCli(const std::vector<std::string>& arguments) {
  return RunProgram(SEISMOTERRA_CLI, arguments);
}

CliResult RunCliWithInput(const std::vector<std::string>& arguments, const std::string& input) {
  return RunProgram(SEISMOTERRA_CLI, arguments, input);
}

CliResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& input) {
  const std::string inPath = TempFile();
  std::ofstream(inPath, std::ios::binary) << input;
  const std::string outPath = TempFile();
  const std::string errPath = TempFile();
  std::vector<std::string> argv = {program};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<char*> pointers;
  for (std::string& a : argv) pointers.push_back(a.data());
  pointers.push_back(nullptr);

  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    const int in = open(inPath.c_str(), O_RDONLY);
    const int out = open(outPath.c_str(), O_WRONLY | O_TRUNC);
    const int err = open(errPath.c_str(), O_WRONLY | O_TRUNC);
    if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
      _exit(126);
    execv(pointers[0], pointers.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);

  CliResult result;
  result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::remove(inPath.c_str());
  result.Out = Slurp(outPath);
  result.Err = Slurp(errPath);
  return result;
}

}  // namespace seismoterra::testing
