// The AGS4 reader on a HEADING line of many headings, all different: the check for a heading
// named twice once compared every heading with all before it, so time grew with the square of
// the line (160,000 headings took a minute); it now takes one pass.
#include <benchmark/benchmark.h>

#include <string>

#include "Import.h"

namespace seismoterra::bench {
namespace {

std::string AgsWithHeadings(int headings) {
  std::string text = "\"GROUP\",\"LOCA\"\n\"HEADING\"";
  for (int i = 0; i < headings; ++i) text += ",\"H" + std::to_string(i) + "\"";
  return text + "\n";
}

void BM_AgsHeadingLine(benchmark::State& state) {
  const std::string text = AgsWithHeadings(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    try {
      AgsBoringIds(text);  // refused further on, after the headings are read
    } catch (const EImportError&) {
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_AgsHeadingLine)
    ->RangeMultiplier(4)
    ->Range(10000, 160000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
}  // namespace seismoterra::bench
