// The subcommands that reuse the program's views: a results column set as CSV or text, and
// the graph pictures. Each raises the engine's exceptions; main maps them to exit codes.
#pragma once

#include <ostream>
#include <stdexcept>
#include <string>

namespace seismoterra::cli {

// A column set number outside 1..4, or a folder that cannot be written.
class EViewCommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Opens, calculates and prints column set 1..4 of the results table, as CSV or as text.
void RunTable(const std::string& fileName, int set, bool csv, std::ostream& out);
// Opens, calculates and writes the graph pictures as PNG files into outDir (created when
// missing); prints the paths written. Needs a QApplication.
void RunGraphs(const std::string& fileName, const std::string& outDir, std::ostream& out);

}  // namespace seismoterra::cli
