#!/usr/bin/env bash
# Fails when a source includes a folder that its own folder may not use, so the libraries stay
# layered as CMakeLists.txt links them. Usage: scripts/check-layers.sh [source root]
# Each violation is printed as "path:line: ..." and the exit code is 1.
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root"

# Beside its own files, each folder may include these folders. The layers, bottom up: engine;
# data; shell, picture and content; editor, drag controls and panels; app. Within a layer the
# folders stay apart, except that the picture dresses its stage from the stage dresser's table,
# the drag controls, background and moles build on the editor and reach their panels through
# interfaces of their own, and the panels build on both (the editor knows no panel). The test harness drives the bare engine,
# so that engine tests and benchmarks need nothing above it.
rules='
engine:
data:     engine
shell:    engine data
picture:  engine data content
content:  engine data
editor:   engine data picture content
background_and_moles: engine data picture content editor
panels:   engine data picture content editor background_and_moles
app:      engine data picture content editor background_and_moles panels shell
harness:  engine
'

status=0
for folder in src/*/; do
  name=$(basename "$folder")
  if ! grep -q "^$name:" <<<"$rules"; then
    echo "$folder: no layer rule for this folder in scripts/check-layers.sh"
    status=1
  fi
done

folders=(src)
[ -d tests/harness ] && folders+=(tests/harness)
sources=$(find "${folders[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
[ -n "$sources" ] || { echo "check-layers.sh: no sources under $(pwd)/src"; exit 1; }

# shellcheck disable=SC2086
{ grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' $sources || [ $? -eq 1 ]; } | awk -v rules="$rules" '
  BEGIN {
    n = split(rules, lines, "\n")
    for (i = 1; i <= n; i++) {
      if (split(lines[i], parts, ":") < 2) continue
      uses[parts[1]] = parts[2]
      gsub(/[[:space:]]+/, " ", uses[parts[1]])
      allowed[parts[1]] = " " parts[1] uses[parts[1]] " "
    }
  }
  {
    # path:line:#include "folder/File.h"
    split($0, fields, ":")
    path = fields[1]; line = fields[2]
    included = $0
    sub(/^[^"]*"/, "", included); sub(/".*$/, "", included)
    # src/<folder>/... or tests/harness/...
    split(path, steps, "/")
    folder = steps[2]
    if (included ~ /(^|\/)\.\.\//) {
      printf "%s:%s: \"%s\" climbs out of its folder; name the folder instead\n", path, line, included
      bad = 1
      next
    }
    if (included !~ /\//) next
    split(included, target, "/")
    if (!(folder in allowed)) next
    if (index(allowed[folder], " " target[1] " ") == 0) {
      printf "%s:%s: %s may not include \"%s\" (it may use:%s)\n", path, line, folder, included, uses[folder]
      bad = 1
    }
  }
  END { exit bad }
' || status=1

if [ "$status" -ne 0 ]; then
  echo "check-layers.sh: includes cross the layers; move the class to the layer that owns it or hand it in through a host interface"
fi
exit "$status"
