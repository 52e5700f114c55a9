// The program beside seismoterra-cli that draws the graphs and the reports through Qt.
#pragma once

#include <string>

namespace seismoterra::cli {

// Its path: found from this executable's own path (/proc/self/exe), never from PATH or the
// environment, so nothing can redirect it. Empty when the own path cannot be read.
std::string ViewsProgramPath();

// Replaces this process by that program with the same arguments (argv as main received it).
// Returns only when it cannot be started, with kExitOther after saying why.
int StartViewsProgram(char** argv);

}  // namespace seismoterra::cli
