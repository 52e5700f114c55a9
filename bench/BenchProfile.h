// The 60-layer profile the benchmarks work on.
#pragma once

#include <benchmark/benchmark.h>

#include "LiqData.h"

namespace seismoterra::bench {

// English units, 60 layers of 1.5 ft down to 90 ft: sands of rising density with silty and
// clay interlayers, unsaturated above the design water table, one unreliable layer.
void Fill60LayerProfile(TLiqData& project);

// Fills the profile and calculates it once; false (and the benchmark marked as failed) when
// the calculation fails.
bool Calculated60LayerProfile(TLiqData& project, benchmark::State& state);

}  // namespace seismoterra::bench
