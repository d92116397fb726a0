#!/usr/bin/env bash
# Runs scripts/check-layers.sh on small source trees, one include each, and on the real tree.
# Usage: tests/layers/check-layers-tests.sh <source root>
set -uo pipefail
root="$(cd "${1:-$(dirname "$0")/../..}" && pwd)"
check="$root/scripts/check-layers.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failures=0
# file | include line | what the check must print ("" when the include is allowed)
cases='
src/data/Doll.cpp|#include "shell/core/AppSettings.h"|src/data/Doll.cpp:1: data may not include "shell/core/AppSettings.h"
src/shell/options/OptionsScreen.cpp|#include "app/AppInfo.h"|shell may not include "app/AppInfo.h"
src/editor/DollCreatorManager.cpp|#include "panels/DollSkinPanel.h"|editor may not include "panels/DollSkinPanel.h"
src/editor/EditorHost.h|#include "shell/core/FigurioManager.h"|editor may not include "shell/core/FigurioManager.h"
src/panels/DollEyesPanel.cpp|#include "app/EditorScene.h"|panels may not include "app/EditorScene.h"
src/panels/DollEyesPanel.cpp|#include "shell/home/HomeScenes.h"|panels may not include "shell/home/HomeScenes.h"
src/content/StageDresser.cpp|#include "picture/PictureRenderer.h"|content may not include "picture/PictureRenderer.h"
src/shell/home/DollThumbnailCache.cpp|#include "picture/PictureRenderer.h"|shell may not include "picture/PictureRenderer.h"
src/engine/core/Log.cpp|#include "data/Doll.h"|engine may not include "data/Doll.h"
src/data/Doll.h|  #  include "shell/core/AppSettings.h"|data may not include "shell/core/AppSettings.h"
tests/harness/UiHarness.cpp|#include "data/Doll.h"|harness may not include "data/Doll.h"
src/picture/ScreenCapture.cpp|#include "../app/AppHost.h"|"../app/AppHost.h" climbs out of its folder
src/gadgets/Gadget.cpp|#include "engine/core/Log.h"|src/gadgets/: no layer rule
src/panels/DollEyesPanel.cpp|#include "editor/FeaturePanel.h"|
src/editor/DollCreatorManager.cpp|#include "content/StageDresser.h"|
src/picture/PictureLayerMirror.cpp|#include "content/StageDresser.h"|
src/app/main.cpp|#include "shell/core/AppInfo.h"|
src/shell/core/AppInfo.cpp|#include "AppInfo.h"|
'

while IFS='|' read -r file include expected; do
  [ -n "$file" ] || continue
  tree="$scratch/case"
  rm -rf "$tree"
  mkdir -p "$tree/src/engine" "$(dirname "$tree/$file")"
  printf '%s\n' "$include" >"$tree/$file"
  output=$(bash "$check" "$tree" 2>&1)
  code=$?
  if [ -z "$expected" ]; then
    if [ "$code" -ne 0 ]; then
      echo "FAIL: $file with $include was refused: $output"
      failures=$((failures + 1))
    fi
  elif [ "$code" -ne 1 ] || ! grep -qF -- "$expected" <<<"$output"; then
    echo "FAIL: $file with $include: exit $code, wanted 1 and \"$expected\"; got: $output"
    failures=$((failures + 1))
  fi
done <<<"$cases"

if ! output=$(bash "$check" "$root" 2>&1); then
  echo "FAIL: the source tree crosses its layers:"
  echo "$output"
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] && echo "layer check: all cases pass"
exit $((failures > 0))
