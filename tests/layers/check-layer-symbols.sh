#!/usr/bin/env bash
# Fails when a library uses a symbol that only a library above it defines: the link-level side
# of the layer check, for references no include shows (a hand-written declaration, say).
# Usage: tests/layers/check-layer-symbols.sh <library>...   (bottom layer first)
set -euo pipefail
[ "$#" -ge 2 ] || { echo "usage: $0 <library>... (bottom layer first)" >&2; exit 2; }
libraries=("$@")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

symbols() {  # symbols() <defined|undefined> <library>: one demangled name a line
  nm -C --"$1"-only "$2" | awk -v kind="$1" '
    kind == "undefined" { sub(/^ *U /, ""); print; next }
    $2 ~ /^[TDBRVWu]$/ { $1 = ""; $2 = ""; sub(/^  /, ""); print }' | sort -u
}

status=0
for ((i = 0; i < ${#libraries[@]}; i++)); do
  symbols undefined "${libraries[i]}" >"$scratch/used"
  for ((j = i + 1; j < ${#libraries[@]}; j++)); do
    symbols defined "${libraries[j]}" >"$scratch/above"
    if crossing=$(comm -12 "$scratch/used" "$scratch/above") && [ -n "$crossing" ]; then
      echo "$(basename "${libraries[i]}") uses what $(basename "${libraries[j]}") above it defines:"
      sed 's/^/  /' <<<"$crossing" | head -20
      status=1
    fi
  done
done
[ "$status" -eq 0 ] && echo "layer symbols: no library reaches up (${#libraries[@]} libraries)"
exit "$status"
