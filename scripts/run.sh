#!/usr/bin/env bash
# Installs what is missing, builds the two programs only (build-run/, no tests or benchmarks) and
# starts the desktop program (with the named .tvx project, if any). Everything the build prints
# goes to standard error. Without a display it prints the analysis of the project on standard
# output instead (the bundled English example unless a .tvx file is named).
# SEISMOTERRA_UPDATE_PUBLIC_KEY, when set, is the update publisher's public key built in (see
# build-programs.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-run"
"$root/scripts/install-deps.sh" 1>&2
"$root/scripts/build-programs.sh" "$build" RelWithDebInfo

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset): showing the analysis on the" \
    "command line instead of starting the desktop program." >&2
  project="${1:-$root/examples/coastal-sand-english.tvx}"
  exec "$build/bin/seismoterra-cli" calc "$project"
fi

exec "$build/bin/seismoterra" "$@"
