#!/bin/sh
# Fails when scripts/startup.order names functions the built shell no longer
# has: the linker skips such names without a word, so a list gone stale after
# a change to the start-up path would quietly lose its gain.
# Usage: scripts/startup-order-check.sh [path/to/quilmoor]   (default build/quilmoor)
set -eu
cd "$(dirname "$0")/.."
shell=${1:-build/quilmoor}
[ -f "$shell" ] || { echo "startup-order-check: $shell not built" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
nm "$shell" | awk '{ print $NF }' | sort -u >"$tmp/symbols"
[ -s "$tmp/symbols" ] || { echo "startup-order-check: $shell has no symbols" >&2; exit 1; }
sort -u scripts/startup.order | comm -23 - "$tmp/symbols" >"$tmp/stale"
if [ -s "$tmp/stale" ]; then
  echo "startup-order-check: scripts/startup.order names $(wc -l <"$tmp/stale") functions" \
    "that $shell lacks; make it again with python3 scripts/startup-order.py $shell:" >&2
  head -n 20 "$tmp/stale" >&2
  exit 1
fi
echo "startup-order-check: ok ($(wc -l <scripts/startup.order) functions)"
