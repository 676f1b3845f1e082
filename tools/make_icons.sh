#!/usr/bin/env bash
# Builds tools/make_icons.cpp and redraws the icons in resources/icons32/ and
# the start-up picture in resources/images/.
# Run it from anywhere; the PNGs it writes are committed with the sources.
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -std=c++17 -O1 -fPIC tools/make_icons.cpp -o "$work/make_icons" $(pkg-config --cflags --libs Qt5Gui)
QT_QPA_PLATFORM=offscreen "$work/make_icons" resources/icons32 resources/images
