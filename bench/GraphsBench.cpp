// The graphs of a 60-layer sloping-ground project: the graphs window drawing all six, as
// "View All Graphs" does, and the six PNG files that "Save All Graphs as PNG" and
// "seismoterra-cli graphs" write, with the PNG encoding alone timed apart.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImageWriter>
#include <QTemporaryDir>

#include "bench/BenchProfile.h"
#include "charts/GraphFiles.h"
#include "charts/GraphRender.h"
#include "charts/PngEncoder.h"
#include "desktop/Graphs.h"

namespace seismoterra::bench {
namespace {

// A fresh window each time, as every "View All Graphs" creates one.
void BM_GraphsWindowDrawAll60Layers(benchmark::State& state) {
  TLiqData project;
  if (!Calculated60LayerProfile(project, state)) return;
  for (auto _ : state) {
    TfrmGraphs window;
    window.DrawGraph(project, gkAll);
    benchmark::DoNotOptimize(window.Picture(gkN60).constBits());
  }
}
BENCHMARK(BM_GraphsWindowDrawAll60Layers)->Unit(benchmark::kMillisecond)->UseRealTime();

// One window drawing the six graphs again and again.
void BM_GraphsWindowRedrawAll60Layers(benchmark::State& state) {
  TLiqData project;
  if (!Calculated60LayerProfile(project, state)) return;
  TfrmGraphs window;
  for (auto _ : state) {
    window.DrawGraph(project, gkAll);
    benchmark::DoNotOptimize(window.Picture(gkN60).constBits());
  }
}
BENCHMARK(BM_GraphsWindowRedrawAll60Layers)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaveAllGraphsPng60Layers(benchmark::State& state) {
  TLiqData project;
  if (!Calculated60LayerProfile(project, state)) return;
  QTemporaryDir dir;
  QString error;
  for (auto _ : state) {
    if (!SaveAllGraphs(project, dir.path(), QStringLiteral("png"), nullptr, &error)) {
      state.SkipWithError(qPrintable(error));
      return;
    }
  }
}
BENCHMARK(BM_SaveAllGraphsPng60Layers)->Unit(benchmark::kMillisecond)->UseRealTime();

// The PNG encoding of one print-size graph into memory, without drawing it.
void BM_EncodeGraphPng(benchmark::State& state) {
  TLiqData project;
  if (!Calculated60LayerProfile(project, state)) return;
  const QImage image =
      RenderGraph(project, gkFactorOfSafety, kGraphPictureSize, GraphStyle::Print());
  qint64 bytes = 0;
  for (auto _ : state) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QString error;
    if (!EncodePng(image, &buffer, &error)) {
      state.SkipWithError(qPrintable(error));
      return;
    }
    bytes = buffer.size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeGraphPng)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace seismoterra::bench
