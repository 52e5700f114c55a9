// seismoterra-bench-profiles DIR COUNT: writes COUNT project files of the benchmarks' 60-layer
// profile (site-0.tvx, site-1.tvx, ...) into DIR, each under its own
// earthquake; scripts/bench.sh times `seismoterra-cli calc --json` over them.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "bench/BenchProfile.h"

int main(int argc, char** argv) {
  if (argc != 3 || std::atoi(argv[2]) < 1) {
    std::fputs("usage: seismoterra-bench-profiles DIR COUNT\n", stderr);
    return 1;
  }
  const std::string folder = argv[1];
  const int count = std::atoi(argv[2]);
  try {
    for (int i = 0; i < count; ++i) {
      seismoterra::TLiqData project;
      seismoterra::bench::FillVaried60LayerProfile(project, i);
      project.SaveToFile(folder + "/site-" + std::to_string(i) + ".tvx");
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
  return 0;
}
