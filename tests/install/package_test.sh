#!/usr/bin/env bash
# Builds the Debian package from the existing build, checks its contents and
# has lintian check it: no error and no warning. The programs are stripped,
# their debug information is in the -dbgsym package.
# Usage: package_test.sh BUILD_DIR
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log"; fail "cpack failed"; }
deb=$(ls "$out"/dlu310r_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "no .deb made"
dbgsym=$(ls "$out"/dlu310r-dbgsym_*.*deb 2>/dev/null | head -1)
[ -n "$dbgsym" ] || fail "no dlu310r-dbgsym package made"
listing=$(dpkg-deb -c "$deb")
for f in ./usr/bin/dlu310r ./usr/bin/dlu310r-cli ./usr/bin/dlu310r-radiosim \
         ./usr/share/dlu310r/dlu310r_en.lng ./usr/lib/udev/rules.d/70-dlu310r-cables.rules \
         ./usr/share/applications/dlu310r.desktop ./usr/share/icons/hicolor/scalable/apps/dlu310r.svg \
         ./usr/share/man/man1/dlu310r.1.gz ./usr/share/man/man1/dlu310r-cli.1.gz \
         ./usr/share/man/man1/dlu310r-radiosim.1.gz ./usr/share/doc/dlu310r/copyright \
         ./usr/share/doc/dlu310r/changelog.gz ./usr/share/metainfo/org.torvane.dlu310r.metainfo.xml; do
  grep -q " $f\$" <<<"$listing" || fail "the package lacks $f"
done
depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 libqt6serialport6 qt6-qpa-plugins; do
  grep -q "$d" <<<"$depends" || fail "Depends lacks $d: $depends"
done

# Stripped programs; each one's debug information is in the -dbgsym package
# under its build ID.
mkdir "$out/root" "$out/dbg"
dpkg-deb -x "$deb" "$out/root"
dpkg-deb -x "$dbgsym" "$out/dbg"
for p in dlu310r dlu310r-cli dlu310r-radiosim; do
  bin=$out/root/usr/bin/$p
  file "$bin" | grep -q ', stripped' || fail "$p is not stripped"
  id=$(readelf -n "$bin" | sed -n 's/.*Build ID: //p')
  [ -n "$id" ] || fail "$p has no build ID"
  [ -s "$out/dbg/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug" ] ||
    fail "the dbgsym package has no debug information for $p"
done

# What is shipped comes from a normal build: the size limit and lintian's
# verdict are for that one, not for the sanitizer build's programs.
if grep -q '^DLU_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
  echo "package test passed (sanitizer build: no size limit, no lintian)"
  exit 0
fi

# The main package stays small: its installed size, in KiB.
size=$(dpkg-deb -f "$deb" Installed-Size)
echo "installed size: $size KiB"
[ "$size" -lt 15360 ] || fail "installed size $size KiB is 15 MiB or more"

# lintian: not a single error or warning (information and pedantic notes are
# allowed). Its exit status is 0 with warnings, so its tags are read.
command -v lintian >/dev/null || fail "lintian is not installed"
lintian --no-cfg --fail-on none "$deb" >"$out/lintian.log" 2>&1 || { cat "$out/lintian.log"; fail "lintian failed"; }
if grep -E '^[EW]: ' "$out/lintian.log"; then
  fail "lintian reports errors or warnings on $(basename "$deb")"
fi
echo "package test passed"
