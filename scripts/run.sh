#!/bin/sh
# Builds the shell and starts it on the example menu and configuration files.
set -eu
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target quilmoor >/dev/null
cd examples
exec ../build/quilmoor "$@"
