// The 60-layer profile the benchmarks work on.
#pragma once

#include <benchmark/benchmark.h>

#include "engine/model/LiqData.h"

namespace seismoterra::bench {

// English units, 60 layers of 1.5 ft down to 90 ft: sands of rising density with silty and
// clay interlayers, unsaturated above the design water table, one unreliable layer.
void Fill60LayerProfile(TLiqData& project);

// The same profile under the i-th of 1,000 different earthquakes (peak acceleration and
// magnitude as their fields show them, as in a file the window saved), so that no two of a
// batch give the same results.
void FillVaried60LayerProfile(TLiqData& project, int i);

// Fills the profile and calculates it once; false (and the benchmark marked as failed) when
// the calculation fails.
bool Calculated60LayerProfile(TLiqData& project, benchmark::State& state);

}  // namespace seismoterra::bench
