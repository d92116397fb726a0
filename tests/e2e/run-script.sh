#!/usr/bin/env bash
# Plays one end-to-end script against the real app in a fresh data and config folder.
# Usage: run-script.sh FIGURIO SCRIPT headless|headless-WxH|window|headless-fails SHOTS_DIR
# headless-WxH plays headless on a screen of W x H pixels instead of 1080 x 1920.
# headless-fails passes only when the script fails: it prints the app's exit code and output.
# In window mode the app opens its window on a private Xvfb display; without Xvfb the test
# is skipped (exit 77) with a message that says so.
set -euo pipefail
figurio=$(realpath "$1")
script=$(realpath "$2")
mode=$3
shots=$(realpath -m "$4")

work=$(mktemp -d "${TMPDIR:-/tmp}/figurio-e2e.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$shots" "$work/data" "$work/config" "$work/pictures"
# Saved dolls a script starts with: tests/e2e/data/NAME/ is copied into the data folder, and
# records name their pictures by absolute path, so @DATA_DIR@ in them becomes that folder.
seed="$(dirname "$script")/data/$(basename "$script" .script)"
if [ -d "$seed" ]; then
  cp -R "$seed/." "$work/data/"
  find "$work/data" -name '*.JSON' -exec sed -i "s|@DATA_DIR@|$work/data|g" {} +
fi
# The user's own settings override must not reach the test, nor a gallery save the user's pictures.
export XDG_CONFIG_HOME="$work/config"
# A script's own settings (a content server on loopback, say): tests/e2e/config/NAME/ is copied
# into the app's settings folder.
config_seed="$(dirname "$script")/config/$(basename "$script" .script)"
if [ -d "$config_seed" ]; then
  mkdir -p "$work/config/figurio"
  cp -R "$config_seed/." "$work/config/figurio/"
fi
printf 'XDG_PICTURES_DIR="%s"\n' "$work/pictures" > "$work/config/user-dirs.dirs"
cd "$shots"

if [ "$mode" = headless-fails ]; then
  status=0
  "$figurio" --headless --data-dir "$work/data" --script "$script" 2>&1 || status=$?
  if [ "$status" -eq 0 ]; then
    echo "UNEXPECTED SUCCESS"
    exit 1
  fi
  echo "exit code $status"
  exit 0
fi

if [ "$mode" = headless ]; then
  exec "$figurio" --headless --data-dir "$work/data" --script "$script"
fi
if [[ "$mode" =~ ^headless-([0-9]+x[0-9]+)$ ]]; then
  exec "$figurio" --headless --window "${BASH_REMATCH[1]}" --data-dir "$work/data" --script "$script"
fi

if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "SKIPPED: xvfb-run is not installed (scripts/install-deps.sh installs it); the window run needs it"
  exit 77
fi
unset WAYLAND_DISPLAY
export SDL_VIDEODRIVER=x11
# Under the leak checker (sanitizer builds set LSAN_OPTIONS) the GL renderer is left out: the
# software GL driver keeps memory in libraries that SDL unloads before exit, where no
# suppression can name them. The normal build plays the GL path.
if [ -n "${LSAN_OPTIONS:-}" ]; then
  export SDL_RENDER_DRIVER=software
fi
# -a picks a free display number, so parallel runs never share a server.
exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
  "$figurio" --window 1080x1920 --data-dir "$work/data" --script "$script"
