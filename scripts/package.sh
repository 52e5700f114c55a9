#!/usr/bin/env bash
# Builds the two programs (build-package/, Release, no tests or benchmarks) and makes the Debian
# package with CPack; prints the package's path and lists its contents.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-package"
"$root/scripts/install-deps.sh" 1>&2
"$root/scripts/build-programs.sh" "$build" Release
"$root/scripts/check-package.sh" "$build" "$build"
