#!/usr/bin/env bash
# Builds a release build of Tarnel and starts the workbench.
set -euo pipefail
cd "$(dirname "$0")"
./tools/setup.sh

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DTARNEL_TESTS=OFF -DTARNEL_BENCH=OFF >/dev/null
cmake --build build/release --target tarnel -j "$jobs"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display is set: starting Tarnel under xvfb-run (a virtual screen)."
  exec xvfb-run -a -s "-screen 0 1280x1024x24" ./build/release/tarnel "$@"
fi
exec ./build/release/tarnel "$@"
