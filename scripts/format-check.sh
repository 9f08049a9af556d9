#!/bin/sh
# Fails when a C++ source is not laid out as .clang-format says, naming it.
set -eu
cd "$(dirname "$0")/.."
scripts/deps.sh --tidy
git ls-files '*.h' '*.cpp' | xargs clang-format --dry-run --Werror
