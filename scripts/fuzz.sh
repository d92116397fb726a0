#!/usr/bin/env bash
# Builds the doll record fuzzer with clang and runs it for a bounded time.
# Usage: scripts/fuzz.sh [seconds]   (default 60; BUILD_DIR defaults to build-fuzz)
# The corpus grows in <build dir>/fuzz-corpus, seeded from the record fixtures; a crashing
# input is written to <build dir>/fuzz-artifacts and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
build_dir="${BUILD_DIR:-build-fuzz}"

CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFIGURIO_FUZZ=ON \
  -DFIGURIO_BUILD_TESTS=OFF -DFIGURIO_BUILD_BENCH=OFF >/dev/null
cmake --build "$build_dir" --target figurio_fuzz_record -j "$(nproc)"

corpus="$build_dir/fuzz-corpus"
artifacts="$build_dir/fuzz-artifacts"
mkdir -p "$corpus" "$artifacts"
cp tests/fixtures/data/records/*.JSON "$corpus"/

"$build_dir/tools/fuzz/figurio_fuzz_record" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
  -rss_limit_mb=2048 -dict=tools/fuzz/doll_record.dict -artifact_prefix="$artifacts/" \
  -print_final_stats=1 "$corpus"
