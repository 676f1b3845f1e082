#!/usr/bin/env bash
# Fails when a source file includes a header from a higher layer.
# The layers, from the bottom: core, state, functions, program, epc, ui.
# main.cpp stands above them all.
#
# Given a build folder (tools/check_layers.sh build/asan), it also checks the
# links: no object of a layer needs a symbol that only a higher layer
# defines, so each layer links with the layers below it alone.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-}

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

[ -n "$build" ] || exit 0
# The library's objects as its archive step lists them (objects of sources
# removed since stay in the folder but not in the list).
list="$build/CMakeFiles/tarnel_lib.dir/link.txt"
if [ ! -f "$list" ]; then
  echo "no library objects listed in $list"
  exit 1
fi
layers=(core state functions program epc ui)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for layer in "${layers[@]}"; do
  mapfile -t files < <(grep -oE "CMakeFiles/tarnel_lib\.dir/$layer/[^ ]+\.o" "$list" | sed "s|^|$build/|")
  if [ ${#files[@]} -eq 0 ]; then
    echo "no objects of $layer/ in $list"
    exit 1
  fi
  nm -P -g --defined-only "${files[@]}" | awk 'NF >= 2 && $2 != "U" { print $1 }' | sort -u >"$work/$layer.defined"
  nm -P -u "${files[@]}" | awk 'NF >= 2 { print $1 }' | sort -u >"$work/$layer.needed"
done
: >"$work/below"
for i in "${!layers[@]}"; do
  layer=${layers[$i]}
  sort -u "$work/below" "$work/$layer.defined" -o "$work/below"
  comm -23 "$work/$layer.needed" "$work/below" >"$work/open"
  for higher in "${layers[@]:$((i + 1))}"; do
    comm -12 "$work/open" "$work/$higher.defined" | while IFS= read -r symbol; do
      echo "link violation: $layer/ needs $(c++filt "$symbol"), defined in $higher/"
      echo x >>"$work/violations"
    done
  done
done
if [ -s "$work/violations" ]; then
  echo "Each layer must link with the layers below it alone."
  exit 1
fi
echo "Layers: every layer links with the layers below it."
