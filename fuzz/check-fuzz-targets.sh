#!/usr/bin/env bash
# check-fuzz-targets.sh SOURCE_DIR BUILD_DIR GENERATOR CLANG CLANGXX FUZZER=CORPUS...
#
# Configures BUILD_DIR as a clang build of SOURCE_DIR with SEISMOTERRA_FUZZ=ON, builds only the
# libFuzzer targets named (on every core), then runs each over its corpus for a bounded number
# of inputs: every file of the corpus, then MUTATIONS inputs mutated from them (from a fixed
# seed, so a run can be repeated). The corpus folder is only read: what the run finds goes to a
# scratch folder in BUILD_DIR, emptied first. A crash, a sanitizer report or a leak fails.
# Without clang (CLANG or CLANGXX not an executable) it exits 77, which the test reports as
# skipped.
set -euo pipefail

mutations=10000

if [[ $# -lt 6 ]]; then
  echo "usage: check-fuzz-targets.sh SOURCE_DIR BUILD_DIR GENERATOR CLANG CLANGXX FUZZER=CORPUS..." >&2
  exit 2
fi
source_dir=$1 build_dir=$2 generator=$3 clang=$4 clangxx=$5
shift 5
if [[ ! -x $clang || ! -x $clangxx ]]; then
  echo "clang and clang++ not found: the libFuzzer targets are not built (the corpus replays" \
    "still build and run their entry points)"
  exit 77
fi

targets=()
for run in "$@"; do targets+=("${run%%=*}"); done

cmake -S "$source_dir" -B "$build_dir" -G "$generator" -DCMAKE_C_COMPILER="$clang" \
  -DCMAKE_CXX_COMPILER="$clangxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSEISMOTERRA_FUZZ=ON \
  -DSEISMOTERRA_TESTS=OFF -DSEISMOTERRA_BENCH=OFF -DSEISMOTERRA_LTO=OFF >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)" --target "${targets[@]}"

for run in "$@"; do
  fuzzer=${run%%=*}
  corpus=${run#*=}
  scratch="$build_dir/fuzz-runs/$fuzzer"
  rm -rf "$scratch"
  mkdir -p "$scratch"
  inputs=$(find "$corpus" -maxdepth 1 -type f | wc -l)
  echo "== $fuzzer: $inputs corpus inputs and $mutations mutations"
  "$build_dir/bin/$fuzzer" -seed=1 -runs=$((inputs + mutations)) -timeout=60 \
    -print_final_stats=1 "$scratch" "$corpus"
done
