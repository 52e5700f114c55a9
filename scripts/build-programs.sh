#!/usr/bin/env bash
# build-programs.sh DIR BUILD_TYPE: configures DIR with the tests and benchmarks off and builds
# only the two programs (DIR/bin/seismoterra, DIR/bin/seismoterra-cli). Everything the build
# prints goes to standard error.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
{
  cmake -S "$root" -B "$1" -G Ninja -DCMAKE_BUILD_TYPE="$2" \
    -DSEISMOTERRA_TESTS=OFF -DSEISMOTERRA_BENCH=OFF
  cmake --build "$1" --parallel "$(nproc)" --target seismoterra seismoterra-cli
} 1>&2
