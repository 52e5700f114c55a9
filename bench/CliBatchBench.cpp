// seismoterra-cli calc --json over many projects in one process: the per-project work of the
// command (calculation and one JSON line) over 1,000 60-layer projects held in memory, so the
// file system does not count. items_per_second is projects per second.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/BenchProfile.h"
#include "cli/Commands.h"
#include "engine/io/export/JsonOutput.h"
#include "engine/support/Errors.h"

namespace seismoterra::bench {
namespace {

constexpr int kProjects = 1000;

void BM_CalcJsonBatch1000Projects(benchmark::State& state) {
  std::vector<api::Project> projects(kProjects);
  std::vector<std::string> names;
  for (int i = 0; i < kProjects; ++i) {
    FillVaried60LayerProfile(*projects[static_cast<std::size_t>(i)].Data, i);
    names.push_back("site-" + std::to_string(i) + ".tvx");
  }
  std::string line;  // reused as the command reuses its buffer from file to file
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (int i = 0; i < kProjects; ++i) {
      line.clear();
      try {
        cli::CalculateProject(projects[static_cast<std::size_t>(i)], cli::CalcOutput::Json,
                              names[static_cast<std::size_t>(i)], line);
      } catch (const ECalculationError& e) {
        state.SkipWithError(e.what());
        return;
      }
      bytes += line.size();
      benchmark::DoNotOptimize(line.data());
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() * kProjects);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.counters["layers"] = kMaxLayers;
}
BENCHMARK(BM_CalcJsonBatch1000Projects)->Unit(benchmark::kMillisecond);

// The JSON line of one calculated 60-layer project alone: what the batch spends beside the
// calculation.
void BM_ResultsJsonLine60Layers(benchmark::State& state) {
  TLiqData project;
  if (!Calculated60LayerProfile(project, state)) return;
  std::string line;
  for (auto _ : state) {
    line.clear();
    AppendResultsJson(project, {JsonLayout::OneLine, "site.tvx"}, line);
    benchmark::DoNotOptimize(line.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * line.size()));
}
BENCHMARK(BM_ResultsJsonLine60Layers)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace seismoterra::bench
