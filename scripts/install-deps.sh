#!/usr/bin/env bash
# Installs every Debian 12 package that building, running and testing Seismoterra needs.
# Packages already present are skipped, so running it again is cheap.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  clang libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-charts-dev qt6-svg-dev libgl-dev
  qt6-qpa-plugins
  libjpeg62-turbo-dev libturbojpeg0-dev libpng-dev zlib1g-dev
  libcurl4-openssl-dev libzip-dev libsodium-dev
  libcli11-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  poppler-utils xvfb xauth dpkg-dev desktop-file-utils
  fonts-dejavu-core fonts-liberation2 fonts-wine
  python3 openssl
  openbox  # the window manager of the start-up and graphs-window benchmarks (scripts/bench.sh)
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
