#!/usr/bin/env bash
# Installs what is missing, builds, and shows the analysis of a project
# (the bundled English example unless a .tvx file is named).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
project="${1:-$root/examples/coastal-sand-english.tvx}"
exec "$root/build/bin/seismoterra-cli" calc "$project"
