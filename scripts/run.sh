#!/bin/sh
# Builds the shell and starts it through its launcher on the example menu and
# configuration files: a chosen option's commands run, then the menus return.
# It needs only what building the shell needs: without the test framework
# (libgtest-dev) the build leaves the tests out, so a user without root
# starts the shell before the test packages are installed.
set -eu
cd "$(dirname "$0")/.."
scripts/deps.sh --run
tests=OFF
dpkg-query -W -f='${Status}' libgtest-dev 2>/dev/null | grep -q "install ok installed" && tests=ON
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DQUILLMOOR_TESTS=$tests >/dev/null
cmake --build build -j"$(nproc)" --target quilmoor >/dev/null
cd examples
exec ../build/qmoor.bat "$@"
