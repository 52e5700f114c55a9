// One command over many project files, in one process.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace seismoterra::cli {

// What the work on one file writes: its output, and the lines for standard error that go with it
// (each a whole line ending in '\n': the values the project's rules changed, an assumption made).
struct FileOutput {
  std::string Out;
  std::string Notices;
};

// Appends the output of one file to output; raises the engine's exceptions.
using FileWork = std::function<void(const std::string& fileName, FileOutput& output)>;

enum class FileHeadings {
  None,      // the output names its file itself (JSON Lines), or there is no output
  WhenMany,  // with several files, each output follows a line "==> FILE <==" (as head(1))
};

// Runs work for every file in order. A file's output reaches out only when its work succeeded,
// so a failing file leaves no partial output; its failure is reported on err with the file's
// name and the other files go on. A file's notices reach err before its output or failure. Returns
// the highest exit status of all files (0 when all succeeded).
int ForEachFile(const std::vector<std::string>& files, FileHeadings headings, const FileWork& work,
                std::ostream& out, std::ostream& err);

}  // namespace seismoterra::cli
