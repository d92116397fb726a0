#!/usr/bin/env bash
# Installs a build into a fresh prefix and checks it as the desktop would see it: every file in
# its place, the launcher entry and the AppStream metadata passing the desktop's validators,
# the icon in every hicolor size, and the installed binary running from its own resource store.
# Usage: check-install.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
id=org.figurio.Figurio

for tool in desktop-file-validate appstreamcli; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: $tool is not installed (scripts/install-deps.sh installs it)"
    exit 77
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/figurio-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix="$work/usr"
cmake --install "$build" --prefix "$prefix" >/dev/null

failed=0
fail() { echo "FAIL: $*"; failed=1; }

need=(bin/figurio share/applications/$id.desktop share/metainfo/$id.metainfo.xml
      share/icons/hicolor/scalable/apps/$id.svg share/figurio/assets/settings.json)
for file in "${need[@]}"; do
  [ -f "$prefix/$file" ] || fail "missing $file"
done
[ -d "$prefix/share/figurio/assets/Resources/Prefabs" ] || fail "missing the resource store under share/figurio/assets"
[ -x "$prefix/bin/figurio" ] || fail "bin/figurio is not executable"
for size in 16 24 32 48 64 128 256 512; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  if [ ! -f "$icon" ]; then
    fail "missing the ${size}x${size} icon"
    continue
  fi
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  read -r width height < <(od -An -tu1 -j16 -N8 "$icon" |
    awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
  [ "$width" = "$size" ] && [ "$height" = "$size" ] || fail "the ${size}x${size} icon is ${width}x${height}"
done

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate refused the launcher entry"
appstreamcli validate --no-net --explain "$prefix/share/metainfo/$id.metainfo.xml" || fail "appstreamcli refused the metadata"

# From another folder, with no hint of the build tree: the binary must find the store it was
# installed with, and say so in its log.
data="$work/data"
(cd "$work" && env -u FIGURIO_ASSETS_DIR "$prefix/bin/figurio" --headless --data-dir "$data" >/dev/null 2>&1) ||
  fail "the installed binary did not reach its home screen"
grep -qF "Resource store: $prefix/share/figurio/assets/Resources" "$data/figurio.log" ||
  fail "the installed binary did not use its own resource store ($(grep -F 'Resource store' "$data/figurio.log" || echo 'no log line'))"
grep -q "First frame of the home screen" "$data/figurio.log" || fail "the installed binary never drew its home screen"

[ "$failed" = 0 ] && echo "install layout: ok"
exit "$failed"
