// seismoterra-startup-probe: the desktop program's own start-up (the same start-up code and the
// same libraries as seismoterra) that ends once the main window has painted for the first time
// and prints the window's size; scripts/bench.sh times it against a bare Qt window.
#include "bench/FirstPaintExit.h"
#include "desktop/Startup.h"

int main(int argc, char* argv[]) {
  seismoterra::bench::ExitAfterFirstMainWindowPaint();
  return seismoterra::RunSeismoterra(argc, argv);
}
