#!/bin/sh
# Checks what a user gets: the manual pages render without a warning, the
# install tree holds every file in its place, and the Debian package built
# from the build folder holds the same files with its control fields.
# Usage: scripts/package-check.sh [BUILD_DIR]   (default build, already built)
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "package-check: $*" >&2; exit 1; }

pages="man/quilmoor.1 man/quilmoor.mnu.5"
for page in $pages; do
  groff -ww -z -man "$page" 2>"$tmp/warnings" || fail "$page: groff failed"
  [ ! -s "$tmp/warnings" ] || fail "$page: groff warns: $(cat "$tmp/warnings")"
  MANWIDTH=80 man --warnings -E UTF-8 -l "$page" >"$tmp/page" 2>"$tmp/warnings" \
    || fail "$page: man failed"
  [ ! -s "$tmp/warnings" ] || fail "$page: man warns: $(cat "$tmp/warnings")"
  [ -s "$tmp/page" ] || fail "$page: renders empty"
done

files="bin/quilmoor bin/qmoor.bat share/man/man1/quilmoor.1.gz share/man/man5/quilmoor.mnu.5.gz
share/man/man1/qmoor.bat.1.gz share/doc/quillmoor/copyright share/doc/quillmoor/changelog.gz
share/doc/quillmoor/README.md share/doc/quillmoor/examples/quilmoor.mnu
share/doc/quillmoor/examples/config.mnu share/doc/quillmoor/examples/work.mnu"

version=$(sed -n 's/^project(quillmoor VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
cmake --install "$build" --prefix "$tmp/root" >/dev/null
for f in $files; do
  [ -f "$tmp/root/$f" ] || fail "install tree: $f missing"
done
for f in bin/quilmoor bin/qmoor.bat; do
  [ -x "$tmp/root/$f" ] || fail "install tree: $f not executable"
done
file -b "$tmp/root/bin/quilmoor" | grep -q ELF || fail "install tree: bin/quilmoor is no program"
head -n 1 "$tmp/root/bin/qmoor.bat" | grep -qx '#!/bin/sh' || fail "install tree: qmoor.bat is no sh script"
# quilmoor.1 with the examples' folder of the install's own prefix.
sed "s|^\.ds Ex .*|.ds Ex $tmp/root/share/doc/quillmoor/examples|" man/quilmoor.1 >"$tmp/page1"
gzip -dc "$tmp/root/share/man/man1/quilmoor.1.gz" | cmp -s "$tmp/page1" - \
  || fail "install tree: quilmoor.1.gz is not man/quilmoor.1 for its prefix"
MANWIDTH=80 man -l "$tmp/root/share/man/man5/quilmoor.mnu.5.gz" 2>/dev/null | grep -q autoreturn \
  || fail "install tree: quilmoor.mnu.5.gz does not render"
MANWIDTH=80 man -M "$tmp/root/share/man" qmoor.bat 2>/dev/null | grep -q "THE LAUNCHER" \
  || fail "install tree: man qmoor.bat does not show the launcher's section"
# The examples' README option names the installed README, so that it works in
# the copies the manual has the user make.
grep -qx "B LESSSECURE=1 less $tmp/root/share/doc/quillmoor/README.md" \
  "$tmp/root/share/doc/quillmoor/examples/quilmoor.mnu" \
  || fail "install tree: the example menu does not name the installed README"
zcat "$tmp/root/share/doc/quillmoor/changelog.gz" | head -n 1 | grep -q "^quillmoor ($version)" \
  || fail "install tree: changelog.gz does not begin with version $version"

rm -f "$build"/quillmoor_*.deb
(cd "$build" && cpack -G DEB) >"$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log" >&2; fail "cpack failed"; }
set -- "$build"/quillmoor_*.deb
[ -f "$1" ] || fail "cpack made no package"
deb=$1
[ "$(dpkg-deb -f "$deb" Package)" = quillmoor ] || fail "$deb: Package is not quillmoor"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "$deb: Version is not $version"
for field in Maintainer Description Architecture; do
  [ -n "$(dpkg-deb -f "$deb" "$field")" ] || fail "$deb: no $field field"
done
# A shell linked statically depends on nothing (the terminal descriptions come
# with ncurses-base, which is essential); a dynamic one on the C library.
if file -b "$tmp/root/bin/quilmoor" | grep -q "dynamically linked"; then
  dpkg-deb -f "$deb" Depends | grep -q libc6 || fail "$deb: Depends does not name libc6"
fi
! dpkg-deb -f "$deb" Depends | grep -q ncurses-base || fail "$deb: depends on the essential ncurses-base"
dpkg-deb -c "$deb" | awk '{print $NF}' > "$tmp/contents"
for f in $files; do
  grep -qx "./usr/$f" "$tmp/contents" || fail "$deb: /usr/$f missing"
done
dpkg-deb -x "$deb" "$tmp/deb"
for f in usr/bin/quilmoor usr/bin/qmoor.bat; do
  [ -x "$tmp/deb/$f" ] || fail "$deb: /$f is not executable"
done
grep -qx "B LESSSECURE=1 less /usr/share/doc/quillmoor/README.md" \
  "$tmp/deb/usr/share/doc/quillmoor/examples/quilmoor.mnu" \
  || fail "$deb: the example menu does not name /usr/share/doc/quillmoor/README.md"
gzip -dc "$tmp/deb/usr/share/man/man1/quilmoor.1.gz" \
  | grep -qx '\.ds Ex /usr/share/doc/quillmoor/examples' \
  || fail "$deb: quilmoor.1 does not name /usr/share/doc/quillmoor/examples"

# Debian's package checker: no error or warning unless overridden, and every
# override says why on the comment line before it. The placeholder address of
# a build without QUILLMOOR_MAINTAINER is reported, not failed.
if ! command -v lintian >/dev/null 2>&1; then
  if [ "$(id -u)" = 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends lintian >/dev/null \
      || fail "lintian could not be installed"
  else
    fail "lintian is missing (sudo apt-get install lintian)"
  fi
fi
overrides=scripts/lintian-overrides
awk '/^[^#]/ && prev !~ /^#/ { print FILENAME ":" NR ": an override without its reason"; bad = 1 }
     { prev = $0 } END { exit bad }' "$overrides" >&2 || fail "$overrides: every override needs a reason"
lintian --tag-display-limit 0 "$deb" >"$tmp/lintian" 2>"$tmp/lintian.err" || :
grep -v 'running with root privileges' "$tmp/lintian.err" >&2 || :
placeholder=$(sed -n 's/^set(QM_PLACEHOLDER_MAINTAINER "\(.*\)")$/\1/p' CMakeLists.txt)
if [ "$(dpkg-deb -f "$deb" Maintainer)" = "$placeholder" ]; then
  if grep -q '^E: quillmoor: bogus-mail-host' "$tmp/lintian"; then
    echo "package-check: the maintainer is the placeholder \"$placeholder\";" \
      "a package for others is built with -DQUILLMOOR_MAINTAINER=\"Name <address>\"" >&2
  fi
  grep -v '^E: quillmoor: bogus-mail-host' "$tmp/lintian" >"$tmp/lintian.kept" || :
  mv "$tmp/lintian.kept" "$tmp/lintian"
fi
if grep -E '^[EW]: ' "$tmp/lintian" >"$tmp/lintian.bad"; then
  cat "$tmp/lintian.bad" >&2
  fail "$deb: lintian reports errors or warnings"
fi
echo "package-check: ok ($deb)"
