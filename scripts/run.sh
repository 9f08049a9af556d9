#!/bin/sh
# Builds the shell and starts it through its launcher on the example menu and
# configuration files: a chosen option's commands run, then the menus return.
set -eu
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target quilmoor >/dev/null
cd examples
exec ../build/qmoor.bat "$@"
