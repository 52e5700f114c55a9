// The program's start: application object, splash window, main window and event loop.
#pragma once

namespace seismoterra {

// Runs the desktop program; a project file named on the command line is opened once the main
// window stands. Returns the event loop's exit code.
int RunSeismoterra(int argc, char* argv[]);

// What the program sets on its application object before its first window: names, style,
// interface font and resources (the benchmarks set up the same).
void SetUpApplication();

// The windows' icon, at the small sizes window decorations show; converted for the X server
// for every window made after it is set, so the program sets it once its main window has
// painted.
void SetProgramWindowIcon();

}  // namespace seismoterra
