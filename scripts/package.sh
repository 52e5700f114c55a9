#!/usr/bin/env bash
# package.sh [BUILD_DIR]: builds the two programs (BUILD_DIR, build-package/ by default; Release,
# no tests or benchmarks) and makes the Debian package with CPack; prints the package's path,
# lists its contents and checks what an installation of it gives.
# SEISMOTERRA_UPDATE_PUBLIC_KEY, when set, is the update publisher's public key built in (see
# build-programs.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-package}"
"$root/scripts/install-deps.sh" 1>&2
"$root/scripts/build-programs.sh" "$build" Release
"$root/scripts/check-package.sh" "$build" "$build"
