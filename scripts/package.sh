#!/usr/bin/env bash
# Builds the two programs (build-package/, Release, no tests or benchmarks) and makes the Debian
# package with CPack; prints the package's path and lists its contents.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-package"
"$root/scripts/install-deps.sh"
{
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSEISMOTERRA_TESTS=OFF -DSEISMOTERRA_BENCH=OFF
  cmake --build "$build" --parallel "$(nproc)" --target seismoterra seismoterra-cli
} 1>&2
"$root/scripts/check-package.sh" "$build" "$build"
