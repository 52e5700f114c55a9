// The desktop program Seismoterraprofilanalyzer.
#include "desktop/Startup.h"

int main(int argc, char* argv[]) {
  return seismoterra::RunSeismoterra(argc, argv);
}
