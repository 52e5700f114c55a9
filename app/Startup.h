// The program's start: application object, splash window, main window and event loop.
#pragma once

namespace seismoterra {

// Runs the desktop program; a project file named on the command line is opened once the main
// window stands. Returns the event loop's exit code.
int RunSeismoterra(int argc, char* argv[]);

}  // namespace seismoterra
