#!/usr/bin/env bash
# Installs the system packages that building, running and testing Tarnel need.
# Only what is missing is installed, so a second run costs nothing.
set -euo pipefail

TARNEL_PACKAGES=(
  build-essential cmake pkg-config
  qtbase5-dev libqt5opengl5-dev libqt5x11extras5-dev
  libgl-dev libgl1-mesa-dev libgl1-mesa-dri libglx-mesa0 mesa-utils
  xvfb xauth fontconfig fonts-dejavu-core
  googletest libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format
)

missing=()
for pkg in "${TARNEL_PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
