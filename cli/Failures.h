// The exit status of seismoterra-cli and the messages of its failures.
#pragma once

#include <ostream>
#include <stdexcept>
#include <string_view>

namespace seismoterra::cli {

// 0 success, 1 wrong usage, 2 a file cannot be opened, read or written (or the command refuses
// it: EViewCommandError), 3 the calculation failed, 4 any other failure. A run over several
// files ends with the highest of its codes.
constexpr int kExitSuccess = 0;
constexpr int kExitUsage = 1;
constexpr int kExitFile = 2;
constexpr int kExitCalculation = 3;
constexpr int kExitOther = 4;

// A command's own refusal of its files: a column set outside the table's or one the project does
// not show (the lateral displacement on level ground), a folder or file that cannot be written.
class EViewCommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Arguments that cannot work together, found after parsing (two projects that would write to
// the same place).
class EUsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes the message of the exception being handled (call it inside a catch block) on err,
// naming the project file it concerns when the message does not already, and returns its exit
// status.
int ReportFailure(std::string_view fileName, std::ostream& err);

// The message of an output that could not all be written.
inline constexpr const char* kOutputNotWrittenText = "Cannot write the output";

// Flushes the output; when it could not all be written, says so and returns at least kExitFile,
// otherwise status.
int AfterOutput(int status, std::ostream& out, std::ostream& err);

}  // namespace seismoterra::cli
