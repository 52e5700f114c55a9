// The desktop program Seismoterraprofilanalyzer.
#include "app/Startup.h"

int main(int argc, char* argv[]) {
  return seismoterra::RunSeismoterra(argc, argv);
}
