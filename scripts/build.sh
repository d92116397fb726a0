#!/usr/bin/env bash
# Configures and builds one build tree. Usage: scripts/build.sh [--sanitize] [--werror]
# Environment: BUILD_DIR (default build, or build-asan with --sanitize), BUILD_TYPE.
set -euo pipefail
cd "$(dirname "$0")/.."

sanitize=OFF
werror=OFF
for argument in "$@"; do
  case "$argument" in
    --sanitize) sanitize=ON ;;
    --werror) werror=ON ;;
    *) echo "build.sh: unknown option $argument" >&2; exit 2 ;;
  esac
done
[ "${CI:-}" = "true" ] && werror=ON

default_dir=build
[ "$sanitize" = ON ] && default_dir=build-asan
build_dir="${BUILD_DIR:-$default_dir}"

# Several build trees of the same sources (worktrees, sanitizer builds) share compiled objects.
launcher=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(pwd)}"
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

cmake -S . -B "$build_dir" -G Ninja "${launcher[@]}" \
  -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
  -DFIGURIO_SANITIZE="$sanitize" -DFIGURIO_WERROR="$werror" >/dev/null
# Sanitizer builds of the larger translation units take well over a gigabyte each, so the job
# count is bounded by the memory that is free as well as by the cores.
jobs=${FIGURIO_JOBS:-$(nproc)}
available_kb=$(awk '/MemAvailable/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)
if [ "${available_kb:-0}" -gt 0 ]; then
  memory_jobs=$(( available_kb / (1536 * 1024) ))
  [ "$memory_jobs" -lt 1 ] && memory_jobs=1
  [ "$memory_jobs" -lt "$jobs" ] && jobs=$memory_jobs
fi
cmake --build "$build_dir" -j "$jobs"
