#!/usr/bin/env bash
# Holds the tests to the code's own style where a tool can. clang-format with
# the repository's .clang-format keeps the layout: one statement a line, bodies
# and control statements on lines of their own, lines within 120 columns. Given
# a build folder that has a compile database (tools/check_style.sh build/asan),
# clang also refuses a comma operator in the tests, which the layout cannot
# see: statements are written one after the other, not joined.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${1:-}

mapfile -t tests < <(git ls-files 'tests/*.cpp' 'tests/*.h' 2>/dev/null || find tests -name '*.cpp' -o -name '*.h')
if ! clang-format --dry-run --Werror "${tests[@]}" 2>/tmp/tarnel-format.$$; then
  head -n 40 /tmp/tarnel-format.$$
  rm -f /tmp/tarnel-format.$$
  echo "The tests are not formatted as .clang-format says: run clang-format -i on the files above."
  exit 1
fi
rm -f /tmp/tarnel-format.$$
echo "Format: the tests are laid out as .clang-format says."

[ -n "$build" ] || exit 0
commands=$(mktemp)
cmake -DDB="$build/compile_commands.json" -DROOT="$root" -DFOLDERS="tests" \
  -DOUT="$commands" -P tools/comma_commands.cmake
found=$(xargs -P "$(nproc 2>/dev/null || echo 2)" -d '\n' -n 1 bash -c <"$commands" 2>&1 || true)
rm -f "$commands"
if grep -qE "error" <<<"$found"; then
  grep -E "error" <<<"$found" | head -n 40
  echo "Statements are joined by comma operators above, or a test does not compile: write them one a line."
  exit 1
fi
echo "Commas: no comma operator joins statements."
