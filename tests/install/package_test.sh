#!/usr/bin/env bash
# Builds the Debian package from the existing build and lists its contents.
# Usage: package_test.sh BUILD_DIR
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log"; fail "cpack failed"; }
deb=$(ls "$out"/*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "no .deb made"
listing=$(dpkg-deb -c "$deb")
for f in ./usr/bin/dlu310r ./usr/bin/dlu310r-cli ./usr/bin/dlu310r-radiosim \
         ./usr/share/dlu310r/dlu310r_en.lng ./usr/lib/udev/rules.d/70-dlu310r-cables.rules \
         ./usr/share/applications/dlu310r.desktop ./usr/share/icons/hicolor/scalable/apps/dlu310r.svg \
         ./usr/share/man/man1/dlu310r-cli.1 ./usr/share/man/man1/dlu310r-radiosim.1; do
  grep -q " $f\$" <<<"$listing" || fail "the package lacks $f"
done
depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 libqt6serialport6 qt6-qpa-plugins; do
  grep -q "$d" <<<"$depends" || fail "Depends lacks $d: $depends"
done
echo "package test passed"
