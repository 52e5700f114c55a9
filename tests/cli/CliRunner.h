// Runs the seismoterra-cli binary and captures its exit status and output.
#pragma once

#include <string>
#include <vector>

namespace seismoterra::testing {

struct CliResult {
  int ExitCode = -1;
  std::string Out;
  std::string Err;
};

CliResult RunCli(const std::vector<std::string>& arguments);
// The same with `input` as its standard input (otherwise it reads /dev/null).
CliResult RunCliWithInput(const std::vector<std::string>& arguments, const std::string& input);
// The same for any program, given by its path.
CliResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& input = {});

}  // namespace seismoterra::testing
