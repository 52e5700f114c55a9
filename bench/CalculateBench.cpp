// The calculation pass over a full 60-layer profile.
#include <benchmark/benchmark.h>

#include "BenchProfile.h"

namespace seismoterra::bench {
namespace {

void BM_Calculate60Layers(benchmark::State& state) {
  TLiqData project;
  if (!Calculated60LayerProfile(project, state)) return;
  for (auto _ : state) {
    project.Calculate();
    benchmark::DoNotOptimize(project.TotalDynSettlement);
    benchmark::ClobberMemory();
  }
  state.counters["layers"] = project.Layers.Count();
}
BENCHMARK(BM_Calculate60Layers)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace seismoterra::bench
