#!/usr/bin/env bash
# build-programs.sh DIR BUILD_TYPE: configures DIR with the tests and benchmarks off and builds
# only the two programs (DIR/bin/seismoterra, DIR/bin/seismoterra-cli). Everything the build
# prints goes to standard error. The environment variable SEISMOTERRA_UPDATE_PUBLIC_KEY, when set,
# becomes the CMake option of that name: the update publisher's public key built into the program
# (base64); unset keeps what DIR was configured with.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
key_option=()
if [ -n "${SEISMOTERRA_UPDATE_PUBLIC_KEY+set}" ]; then
  key_option=("-DSEISMOTERRA_UPDATE_PUBLIC_KEY=$SEISMOTERRA_UPDATE_PUBLIC_KEY")
fi
{
  cmake -S "$root" -B "$1" -G Ninja -DCMAKE_BUILD_TYPE="$2" \
    -DSEISMOTERRA_TESTS=OFF -DSEISMOTERRA_BENCH=OFF "${key_option[@]}"
  cmake --build "$1" --parallel "$(nproc)" --target seismoterra seismoterra-cli
} 1>&2
