// One command over many project files, in one process, on one thread or several.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace seismoterra::cli {

// What the work on one file writes: its output, and the lines for standard error that go with it
// (each a whole line ending in '\n': the values the project's rules changed, an assumption made).
struct FileOutput {
  std::string Out;
  std::string Notices;
};

// Appends the output of the file at `index` of the list to output; raises the engine's
// exceptions. With several jobs it runs on several threads at once, each on its own file.
using FileWork =
    std::function<void(std::size_t index, const std::string& fileName, FileOutput& output)>;

enum class FileHeadings {
  None,      // the output names its file itself (JSON Lines), or there is no output
  WhenMany,  // with several files, each output follows a line "==> FILE <==" (as head(1))
};

// The most threads a run may work on (--jobs).
constexpr unsigned kMaxJobs = 256;

struct BatchOptions {
  unsigned Jobs = 1;  // files worked on at once, each on its own thread; 0 counts as 1
  int OutFd = STDOUT_FILENO;
  int ErrFd = STDERR_FILENO;
};

// Runs work for every file. Whatever the number of jobs, the files' outputs and messages are
// written in the order of the list and are the same bytes. A file's output reaches OutFd only
// when its work succeeded, so a failing file leaves no partial output; its failure is reported
// on ErrFd with the file's name and the other files go on. Each file's output is written in one
// write(2) call (repeated only for the rest of a short write), and so are its notices with its
// failure, which reach ErrFd before its output: processes that share a file for their output
// (xargs -P) never cut into each other's lines. Returns the highest exit status of all files (0
// when all succeeded); an output that could not all be written is said on ErrFd and gives at
// least the status of a file that cannot be written.
int ForEachFile(const std::vector<std::string>& files, FileHeadings headings, const FileWork& work,
                const BatchOptions& options = {});

}  // namespace seismoterra::cli
