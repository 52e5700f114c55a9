#!/usr/bin/env bash
# Builds the benchmarks in Release mode (build-bench/) and prints the median of 10 runs each:
# the engine's (seismoterra-bench) and the report's (seismoterra-report-bench).
# Extra arguments go to the benchmark program, e.g. --benchmark_filter=Calculate.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-bench"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DSEISMOTERRA_TESTS=OFF -DSEISMOTERRA_BENCH=ON >/dev/null
cmake --build "$build" --target seismoterra-bench seismoterra-report-bench seismoterra-window-bench >/dev/null

for program in seismoterra-bench seismoterra-report-bench seismoterra-window-bench; do
  QT_QPA_PLATFORM=offscreen "$build/bin/$program" \
    --benchmark_repetitions=10 \
    --benchmark_report_aggregates_only=true \
    --benchmark_display_aggregates_only=true \
    "$@" 2>&1 | grep -E '^(Run on|Benchmark|-+$|.*_median|.*ERROR)' || true
done
