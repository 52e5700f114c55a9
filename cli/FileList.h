// The list of project files a run reads from a file or from standard input (--files-from), for
// more files than a command line can hold.
#pragma once

#include <string>
#include <vector>

namespace seismoterra::cli {

// The name that reads the list from standard input.
inline constexpr const char* kStandardInputName = "-";

// Appends the paths of the list in `source` (a file, or standard input for "-") to files, in
// their order: one path a line, exactly as written between the line breaks; empty lines are
// skipped, since no file has an empty name. Any file can hold the list, a pipe too (such as
// <(find ...)). Raises EFileError when it cannot be opened or read.
void AppendFileList(const std::string& source, std::vector<std::string>& files);

}  // namespace seismoterra::cli
