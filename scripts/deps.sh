#!/bin/sh
# Installs what building and testing needs on a Debian machine, when missing.
# As root it uses apt-get; otherwise it names the packages to install.
# libncurses-dev is for the tests and the fuzzers, which compare with the
# terminfo library; the shell itself links no terminfo library. --run asks
# only for what building and starting the shell needs.
set -eu
packages="cmake make g++ lld libncurses-dev ncurses-term libgtest-dev libbenchmark-dev tmux python3 time xvfb xterm xdotool"
case ${1:-} in
  --run) packages="cmake make g++" ;;
  --fuzz) packages="$packages clang libclang-rt-14-dev" ;;
  --tidy) packages="$packages clang clang-tidy clang-format libclang-rt-14-dev" ;;
  # The manual pages, the install tree and the Debian package.
  --package) packages="$packages groff-base man-db dpkg-dev file lintian" ;;
esac
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
# The xterm.js end-to-end check wants node and npm; as root they are
# installed with the rest, otherwise that check is skipped without them.
if [ "$(id -u)" = 0 ] && ! { command -v node && command -v npm; } >/dev/null 2>&1; then
  missing="$missing nodejs npm"
fi
if [ -n "$missing" ]; then
  if [ "$(id -u)" = 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q >/dev/null
    # shellcheck disable=SC2086
    apt-get install -y -q --no-install-recommends $missing >/dev/null
  else
    echo "Please install:$missing  (sudo apt-get install$missing)" >&2
    exit 1
  fi
fi
# Its npm packages (xterm.js headless, node-pty), as the lockfile in
# tests/e2e pins them, into tests/e2e/node_modules. Without the network the
# check is skipped; nothing else depends on them.
e2e=$(dirname "$0")/../tests/e2e
if command -v npm >/dev/null 2>&1 && ! [ -d "$e2e/node_modules/node-pty" ]; then
  (cd "$e2e" && npm ci --no-audit --no-fund --loglevel=error >/dev/null) ||
    echo "deps.sh: npm could not install the packages of tests/e2e; the xterm.js check will be skipped" >&2
fi
exit 0
