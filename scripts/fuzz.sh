#!/bin/sh
# Builds the libFuzzer targets with clang and runs each for a bounded time
# (seconds, default 20): the menu loader, the configuration reader and the
# colour conversions, and the whole program driven through its menus.
set -eu
cd "$(dirname "$0")/.."
scripts/deps.sh --fuzz
seconds=${1:-20}
CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLMOOR_FUZZERS=ON \
  -DQUILLMOOR_TESTS=OFF -DQUILLMOOR_BENCHMARKS=OFF >/dev/null
# Absolute paths for the corpora and artifacts.
here=$(pwd)
for target in fuzz_menuloader fuzz_config fuzz_menus; do
  seeds=$here/fuzz/seeds
  [ "$target" = fuzz_menus ] && seeds=$here/fuzz/seeds-menus
  cmake --build build-fuzz -j"$(nproc)" --target "$target" >/dev/null
  mkdir -p "build-fuzz/corpus-$target"
  "build-fuzz/$target" -max_total_time="$seconds" -max_len=70000 \
    -artifact_prefix="$here/build-fuzz/" "$here/build-fuzz/corpus-$target" "$seeds" 2>&1 | tail -n 3
done
