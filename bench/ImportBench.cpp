// The import readers on large inputs: each reads in time proportional to its input. A boring
// itself is small; the bulk of a large file is what a reader must pass over (comment lines of a
// CSV, the DATA rows of AGS4 groups a boring is not read from, white space of a JSON document),
// 1 MB and 64 MiB (the largest file an import opens) of it.
//
// And the AGS4 reader on a HEADING line of many headings, all different: the check for a heading
// named twice once compared every heading with all before it, so time grew with the square of
// the line (160,000 headings took a minute); it now takes one pass.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/io/import/Import.h"
#include "engine/model/LiqData.h"

namespace seismoterra::bench {
namespace {

std::string AgsWithHeadings(int headings) {
  std::string text = "\"GROUP\",\"LOCA\"\n\"HEADING\"";
  for (int i = 0; i < headings; ++i) text += ",\"H" + std::to_string(i) + "\"";
  return text + "\n";
}

constexpr std::size_t kMegabyte = 1000 * 1000;
constexpr std::size_t kCap = 64 * 1024 * 1024;

std::string Filled(std::string head, const std::string& filler, std::string tail,
                   std::size_t size) {
  head.reserve(size + tail.size());
  while (head.size() + filler.size() + tail.size() <= size) head += filler;
  return head + tail;
}

std::string CsvOfSize(std::size_t size) {
  return Filled("PGA,0.3\n", "# a comment line of a logger's export, passed over\n",
                "BottomDepth,NField,FinesContent\n3,5,10\n6,9,12\n", size);
}

std::string AgsOfSize(std::size_t size) {
  const std::string head =
      "\"GROUP\",\"LOCA\"\n\"HEADING\",\"LOCA_ID\"\n\"UNIT\",\"\"\n\"TYPE\",\"ID\"\n"
      "\"DATA\",\"BH1\"\n\n\"GROUP\",\"GEOL\"\n"
      "\"HEADING\",\"LOCA_ID\",\"GEOL_TOP\",\"GEOL_BASE\",\"GEOL_DESC\"\n"
      "\"UNIT\",\"\",\"m\",\"m\",\"\"\n\"TYPE\",\"ID\",\"2DP\",\"2DP\",\"X\"\n"
      "\"DATA\",\"BH1\",\"0.00\",\"1.50\",\"Loose SAND\"\n"
      "\"DATA\",\"BH1\",\"1.50\",\"4.00\",\"Firm CLAY\"\n\n"
      "\"GROUP\",\"MOND\"\n\"HEADING\",\"LOCA_ID\",\"MOND_RDNG\"\n\"UNIT\",\"\",\"\"\n"
      "\"TYPE\",\"ID\",\"X\"\n";
  return Filled(head, "\"DATA\",\"BH1\",\"12.5\"\n", "", size);
}

std::string JsonOfSize(std::size_t size) {
  return Filled("{\"Organization\": \"x\"", "                                        ", "}", size);
}

void BM_ImportReader(benchmark::State& state, ImportFormat format, std::string (*make)(std::size_t),
                     std::size_t size) {
  const std::string text = make(size);
  ImportOptions options;
  options.Format = format;
  for (auto _ : state) {
    TLiqData project;
    try {
      ImportProject(project, text, options);
    } catch (const EImportError&) {
      // The JSON document is no project: it is refused once it has been read.
    }
    benchmark::DoNotOptimize(project.Layers.Count());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK_CAPTURE(BM_ImportReader, Csv1MB, ImportFormat::Csv, CsvOfSize, kMegabyte)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportReader, Csv64MiB, ImportFormat::Csv, CsvOfSize, kCap)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(BM_ImportReader, Ags1MB, ImportFormat::Ags, AgsOfSize, kMegabyte)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportReader, Ags64MiB, ImportFormat::Ags, AgsOfSize, kCap)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(BM_ImportReader, Json1MB, ImportFormat::Json, JsonOfSize, kMegabyte)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportReader, Json64MiB, ImportFormat::Json, JsonOfSize, kCap)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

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
