// The main of the benchmark programs that draw through Qt: widgets need one application object
// for the whole run, set up as the program sets up its own (style, font, resources, the
// windows' icon), and they draw offscreen unless told otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "desktop/Startup.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  seismoterra::SetUpApplication();
  seismoterra::SetProgramWindowIcon();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
