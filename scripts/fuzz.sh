#!/bin/sh
# Builds the libFuzzer targets with clang and runs each for a bounded time
# (seconds, default 20): the menu loader, the configuration reader and the
# colour conversions, the whole program driven through its menus, the
# terminal's key decoder and its renderer, the terminfo entry reader, and the
# terminfo parameter interpreter against the terminfo library's.
set -eu
cd "$(dirname "$0")/.."
scripts/deps.sh --fuzz
seconds=${1:-20}
CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLMOOR_FUZZERS=ON \
  -DQUILLMOOR_TESTS=OFF -DQUILLMOOR_BENCHMARKS=OFF >/dev/null
# Absolute paths for the corpora and artifacts.
here=$(pwd)
targets="fuzz_menu_loader fuzz_config fuzz_menus fuzz_key_decoder fuzz_painter fuzz_terminfo fuzz_terminfo_parameters"
# shellcheck disable=SC2086
cmake --build build-fuzz -j"$(nproc)" --target $targets >/dev/null
for target in $targets; do
  case $target in
    fuzz_menus) seeds=$here/fuzz/seeds-menus ;;
    fuzz_key_decoder) seeds=$here/fuzz/seeds-key-decoder ;;
    fuzz_painter) seeds=$here/fuzz/seeds-painter ;;
    fuzz_terminfo) seeds=$here/fuzz/seeds-terminfo ;;
    fuzz_terminfo_parameters) seeds=$here/fuzz/seeds-terminfo-parameters ;;
    *) seeds=$here/fuzz/seeds ;;
  esac
  mkdir -p "build-fuzz/corpus-$target"
  log=build-fuzz/$target.log
  # A finding fails the run, with the report that shows it.
  if "build-fuzz/$target" -max_total_time="$seconds" -max_len=70000 \
      -artifact_prefix="$here/build-fuzz/" "$here/build-fuzz/corpus-$target" "$seeds" >"$log" 2>&1; then
    tail -n 3 "$log"
  else
    tail -n 60 "$log"
    echo "fuzz.sh: $target found a fault (see $log)" >&2
    failed=1
  fi
done
exit "${failed:-0}"
