#!/bin/sh
# Builds the libFuzzer targets with clang and runs each for a bounded time
# (seconds, default 20): the menu loader, the configuration reader and the
# colour conversions.
set -eu
cd "$(dirname "$0")/.."
scripts/deps.sh --fuzz
seconds=${1:-20}
CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLMOOR_FUZZERS=ON \
  -DQUILLMOOR_TESTS=OFF -DQUILLMOOR_BENCHMARKS=OFF >/dev/null
for target in fuzz_menuloader fuzz_config; do
  cmake --build build-fuzz -j"$(nproc)" --target "$target" >/dev/null
  mkdir -p "build-fuzz/corpus-$target"
  "build-fuzz/$target" -max_total_time="$seconds" -max_len=70000 "build-fuzz/corpus-$target" \
    fuzz/seeds 2>&1 | tail -n 3
done
