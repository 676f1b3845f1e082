#!/usr/bin/env bash
# Checks that every include points down the layers, builds Tarnel with AddressSanitizer
# and UndefinedBehaviorSanitizer and runs every test under a virtual X screen; then builds
# the fuzz targets with clang and gives each a short run.
set -euo pipefail
cd "$(dirname "$0")"
./tools/setup.sh

jobs=$(nproc 2>/dev/null || echo 2)
root=$(pwd)

# The leak check at exit scans every thread's dynamic TLS blocks as recorded
# by the sanitizer's own hook on __tls_get_addr; now and then that hook records
# a block with a bogus range for one of Mesa's libraries and the scan crashes
# after every test has passed. Those blocks are a few bytes of static TLS here,
# so the check loses nothing without the hook.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:intercept_tls_get_addr=0"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_HASH_SEED=0
export LIBGL_ALWAYS_SOFTWARE=1
# llvmpipe renders in the calling thread: no driver threads are left running
# while LeakSanitizer stops the process at exit.
export LP_NUM_THREADS=0

echo "== Layers and style"
./tools/check_layers.sh
./tools/check_style.sh

cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DTARNEL_SANITIZE=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
cmake --build build/asan -j "$jobs"
./tools/check_layers.sh build/asan
./tools/check_style.sh build/asan

echo "== Tests"
(cd build/asan && xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
  ctest --output-on-failure -j "$jobs" --timeout 300)

echo "== Fuzz targets"
CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNEL_FUZZ=ON >/dev/null
cmake --build build/fuzz -j "$jobs"
for target in build/fuzz/fuzz_*; do
  [ -f "$target" ] && [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus="fuzz/corpus/${name#fuzz_}"
  work=$(mktemp -d)
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
  # The scheme reader and the diagram also start from the generated built-in scheme.
  case "$name" in fuzz_scheme|fuzz_diagram) cp build/fuzz/scheme/TarnelScheme.xml "$work"/builtin.xml ;; esac
  # An input that runs for seconds or asks for hundreds of megabytes at once
  # is a finding: a parse that grows faster than its input shows up so.
  limits=(-timeout=10 -malloc_limit_mb=512 -rss_limit_mb=2048)
  # Project files reach their hostile shapes (deep nesting, entity
  # declarations, an OR of thousands of constants) only well beyond 4 KB.
  if [ "$name" = fuzz_project ]; then limits+=(-max_len=262144); fi
  echo "-- $name"
  QT_QPA_PLATFORM=offscreen "$target" -max_total_time=15 "${limits[@]}" "$work" >"$work.log" 2>&1 \
    || { tail -n 40 "$work.log"; echo "fuzz target $name failed"; exit 1; }
  tail -n 1 "$work.log"
  rm -rf "$work" "$work.log"
done
echo "All tests and fuzz runs passed."
