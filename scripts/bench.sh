#!/usr/bin/env bash
# Builds the benchmarks in Release mode (build-bench/) and prints the median of 10 runs each:
# the engine's and the command-line batch's (seismoterra-bench) and the report's
# (seismoterra-report-bench); then the start-up of `seismoterra-cli --version` against `true`,
# the median wall time of 200 runs each, taken in turns.
# Extra arguments go to the benchmark program, e.g. --benchmark_filter=Calculate.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-bench"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DSEISMOTERRA_TESTS=OFF -DSEISMOTERRA_BENCH=ON >/dev/null
cmake --build "$build" --target seismoterra-bench seismoterra-report-bench seismoterra-window-bench \
  seismoterra-cli >/dev/null

for program in seismoterra-bench seismoterra-report-bench seismoterra-window-bench; do
  QT_QPA_PLATFORM=offscreen "$build/bin/$program" \
    --benchmark_repetitions=10 \
    --benchmark_report_aggregates_only=true \
    --benchmark_display_aggregates_only=true \
    "$@" 2>&1 | grep -E '^(Run on|Benchmark|-+$|.*_median|.*ERROR)' || true
done

# Start-up: microseconds from bash's clock before the start to after the exit, so both programs
# pay the same fork and exec.
runs=200
cli="$build/bin/seismoterra-cli"
true_program="$(type -P true)"  # the program, not the shell's builtin
microseconds() {
  local start="$EPOCHREALTIME"
  "$@" >/dev/null
  local end="$EPOCHREALTIME"
  echo $(((${end/./} - ${start/./})))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
cli_times=()
true_times=()
for ((i = 0; i < runs; i++)); do
  cli_times+=("$(microseconds "$cli" --version)")
  true_times+=("$(microseconds "$true_program")")
done
cli_median="$(printf '%s\n' "${cli_times[@]}" | median)"
true_median="$(printf '%s\n' "${true_times[@]}" | median)"
echo
echo "Start-up, median of $runs runs:"
echo "  seismoterra-cli --version  ${cli_median} us"
echo "  true                       ${true_median} us"
awk -v c="$cli_median" -v t="$true_median" 'BEGIN { printf "  ratio                      %.2f\n", c / t }'
