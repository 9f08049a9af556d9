#!/bin/sh
# Builds everything with the address and undefined-behaviour sanitizers in
# build-asan and runs every test there; the first report fails the run.
set -eu
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLMOOR_SANITIZE=ON \
  -DQUILLMOOR_BENCHMARKS=OFF -DQUILLMOOR_WERROR=ON >/dev/null
cmake --build build-asan -j"$(nproc)"
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j"$(nproc)"
