// Saving a 60-layer project and opening it again, through real files in a temporary folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/BenchProfile.h"

namespace seismoterra::bench {
namespace {

void BM_SaveAndOpen60Layers(benchmark::State& state) {
  char pattern[] = "/tmp/seismoterra-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) {
    state.SkipWithError("cannot create a temporary folder");
    return;
  }
  const std::filesystem::path folder = pattern;
  const std::string path = (folder / "profile.tvx").string();

  TLiqData project;
  Fill60LayerProfile(project);
  TLiqData reopened;
  for (auto _ : state) {
    project.SaveToFile(path);
    reopened.LoadFromFile(path);
    benchmark::DoNotOptimize(reopened.Layers.Count());
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveAndOpen60Layers)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace seismoterra::bench
