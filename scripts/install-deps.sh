#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the art pipeline need.
# Idempotent: packages already present are skipped, so a second run does nothing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libpixman-1-dev libsdl2-dev libpango1.0-dev libcairo2-dev libxi-dev
  libpng-dev libjpeg62-turbo-dev libdeflate-dev zlib1g-dev libwebp-dev libheif-dev
  libglib2.0-dev dbus-daemon
  libcurl4-openssl-dev libzip-dev libssl-dev nlohmann-json3-dev
  librsvg2-bin
  xvfb xauth xdotool x11-utils x11-apps
  fonts-quicksand fonts-inter fonts-noto-core fonts-noto-cjk fonts-noto-color-emoji fonts-dejavu-core
  xdg-utils xdg-user-dirs
  clang libclang-rt-14-dev
  ccache imagemagick
  desktop-file-utils appstream
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

# The machine image may bring its own Node.js with npm bundled; Debian's npm conflicts with
# that build, so Node.js packages are asked for only when the commands are missing.
command -v node >/dev/null 2>&1 || missing+=(nodejs)
command -v npm >/dev/null 2>&1 || missing+=(npm)

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
