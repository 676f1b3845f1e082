#!/usr/bin/env bash
# Fails when a source file includes a header from a higher layer.
# The layers, from the bottom: core, state, functions, program, epc, ui.
# main.cpp stands above them all.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A rank=([core]=0 [state]=1 [functions]=2 [program]=3 [epc]=4 [ui]=5)
bad=0
for dir in "${!rank[@]}"; do
  [ -d "$dir" ] || continue
  while IFS= read -r line; do
    file=${line%%:*}
    target=$(sed -E 's/.*#[[:space:]]*include[[:space:]]*"(\.\.\/)*([a-z]+)\/.*/\2/' <<<"$line")
    [ -n "${rank[$target]+x}" ] || continue
    if (( rank[$target] > rank[$dir] )); then
      echo "layer violation: $file includes a header of $target/: ${line#*:}"
      bad=1
    fi
  done < <(grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"(\.\./)*[a-z]+/' "$dir"/*.h "$dir"/*.cpp "$dir"/*.def 2>/dev/null || true)
done
if (( bad )); then
  echo "Includes must point down: core <- state <- functions <- program <- epc <- ui."
  exit 1
fi
echo "Layers: every include points down."
