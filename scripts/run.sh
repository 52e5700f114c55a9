#!/usr/bin/env bash
# Installs what is missing, builds, and starts the desktop program (with the named .tvx
# project, if any). Without a display it shows the analysis of the project on the command line
# instead (the bundled English example unless a .tvx file is named).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset): showing the analysis on the" \
    "command line instead of starting the desktop program." >&2
  project="${1:-$root/examples/coastal-sand-english.tvx}"
  exec "$root/build/bin/seismoterra-cli" calc "$project"
fi

exec "$root/build/bin/seismoterra" "$@"
