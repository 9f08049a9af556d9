#!/bin/sh
# Builds everything, the fuzz targets included, in build-tidy with clang-tidy
# run on every source as it compiles (.clang-tidy); the first finding fails.
set -eu
cd "$(dirname "$0")/.."
scripts/deps.sh --tidy
CXX=clang++ cmake -S . -B build-tidy -DCMAKE_BUILD_TYPE=Debug -DQUILLMOOR_CLANG_TIDY=ON \
  -DQUILLMOOR_FUZZERS=ON >/dev/null
cmake --build build-tidy -j"${JOBS:-$(nproc)}"
