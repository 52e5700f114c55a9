// seismoterra-process-timer: times whole processes, each started straight from here with
// posix_spawn (no shell in between), their output sent to /dev/null, the commands taken in
// turns so that a change of the machine's speed falls on all of them alike. Prints, per
// command, the median wall time from the start to the end of the process and the median CPU
// time it used (user and system, from wait4), with ratios to the reference commands.
//
//   seismoterra-process-timer [--runs N] [--reference LABEL]... @LABEL PROGRAM ARGS... @LABEL ...
//
// A label starts each command; the first command is the reference when none is named.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Command {
  std::string Label;
  std::vector<std::string> Arguments;
  std::vector<double> WallMs;
  std::vector<double> CpuMs;
};

double Milliseconds(const timespec& t) {
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Milliseconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Runs the command once; false (with a message) when it cannot be started or does not end
// with status 0, since a failing run would time something else.
bool RunOnce(Command& command) {
  std::vector<char*> argv;
  for (std::string& argument : command.Arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

  timespec start{};
  timespec end{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    std::fprintf(stderr, "%s: cannot start %s: %s\n", command.Label.c_str(), argv[0],
                 std::strerror(spawned));
    return false;
  }
  int status = 0;
  rusage usage{};
  while (wait4(child, &status, 0, &usage) < 0) {
    if (errno != EINTR) return false;
  }
  clock_gettime(CLOCK_MONOTONIC, &end);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s: the command did not end with status 0\n", command.Label.c_str());
    return false;
  }
  command.WallMs.push_back(Milliseconds(end) - Milliseconds(start));
  command.CpuMs.push_back(Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime));
  return true;
}

int Usage() {
  std::fputs(
      "usage: seismoterra-process-timer [--runs N] [--reference LABEL]... "
      "@LABEL PROGRAM [ARGS...] [@LABEL PROGRAM [ARGS...]]...\n",
      stderr);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 20;
  std::vector<std::string> references;
  std::vector<Command> commands;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (commands.empty() && argument == "--runs" && i + 1 < argc) {
      runs = std::atoi(argv[++i]);
    } else if (commands.empty() && argument == "--reference" && i + 1 < argc) {
      references.push_back(argv[++i]);
    } else if (!argument.empty() && argument[0] == '@') {
      commands.push_back({argument.substr(1), {}, {}, {}});
    } else if (!commands.empty()) {
      commands.back().Arguments.push_back(argument);
    } else {
      return Usage();
    }
  }
  if (runs < 1 || commands.empty()) return Usage();
  for (const Command& command : commands) {
    if (command.Arguments.empty()) return Usage();
  }
  if (references.empty()) references.push_back(commands.front().Label);

  for (int run = 0; run < runs; ++run) {
    for (Command& command : commands) {
      if (!RunOnce(command)) return 2;
    }
  }

  std::printf("Medians of %d runs, taken in turns:\n", runs);
  std::printf("  %-28s %10s %10s", "command", "wall ms", "CPU ms");
  for (const std::string& reference : references) std::printf("  wall / %-10s", reference.c_str());
  std::printf("\n");
  for (const Command& command : commands) {
    const double wall = Median(command.WallMs);
    std::printf("  %-28s %10.2f %10.2f", command.Label.c_str(), wall, Median(command.CpuMs));
    for (const std::string& reference : references) {
      const auto found = std::find_if(commands.begin(), commands.end(),
                                      [&](const Command& c) { return c.Label == reference; });
      if (found == commands.end()) {
        std::printf("  %-17s", "(no such label)");
      } else {
        std::printf("  %-17.2f", wall / Median(found->WallMs));
      }
    }
    std::printf("\n");
  }
  return 0;
}
