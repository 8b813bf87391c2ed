#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and runs the installed
# programs from there: they must find their texts in ../share/dlu310r.
# Then checks the desktop entry, the manual pages, the AppStream metadata and
# the programming cable rule.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
usr=$root/usr

for f in bin/dlu310r bin/dlu310r-cli bin/dlu310r-radiosim share/dlu310r/dlu310r_en.lng \
         share/dlu310r/dlu310r_en_help.html share/applications/dlu310r.desktop \
         share/icons/hicolor/scalable/apps/dlu310r.svg share/man/man1/dlu310r.1.gz \
         share/man/man1/dlu310r-cli.1.gz share/man/man1/dlu310r-radiosim.1.gz \
         share/doc/dlu310r/copyright share/doc/dlu310r/changelog.gz \
         share/metainfo/org.torvane.dlu310r.metainfo.xml lib/udev/rules.d/70-dlu310r-cables.rules; do
  [ -e "$usr/$f" ] || fail "not installed: $f"
done

# No other copy of the texts may be found: empty XDG folders, a fresh config.
export XDG_DATA_HOME=$root/none XDG_DATA_DIRS=$root/none XDG_CONFIG_HOME=$root/config
models=$("$usr/bin/dlu310r-cli" models) || fail "dlu310r-cli models failed"
grep -q 'LM-4402' <<<"$models" || fail "dlu310r-cli models lists no LM-4402: $models"

version=$(QT_QPA_PLATFORM=offscreen "$usr/bin/dlu310r" --version) || fail "dlu310r --version failed"
grep -qx 'dlu310r [0-9.]*' <<<"$(head -1 <<<"$version")" || fail "no version line: $version"
texts=$(sed -n 's/^texts: //p' <<<"$version")
[ "$(realpath "$texts")" = "$(realpath "$usr/share/dlu310r")" ] ||
  fail "texts come from '$texts', not from the installed share/dlu310r"

# Without the installed texts the program says so and fails instead of hanging.
mv "$usr/share/dlu310r" "$usr/share/dlu310r.away"
if QT_QPA_PLATFORM=offscreen "$usr/bin/dlu310r" --version >/dev/null 2>"$root/err"; then
  fail "dlu310r --version succeeded without language files"
fi
[ -s "$root/err" ] || fail "no message without language files"
mv "$usr/share/dlu310r.away" "$usr/share/dlu310r"

desktop-file-validate "$usr/share/applications/dlu310r.desktop" || fail "desktop entry refused"

# Data files: the desktop entry takes a file and names their type, and the
# installed type's magic rule knows a file the program wrote.
desktop=$usr/share/applications/dlu310r.desktop
grep -qx 'Exec=dlu310r %f' "$desktop" || fail "the desktop entry passes no file"
grep -qx 'MimeType=application/x-dlu310r-data;' "$desktop" || fail "the desktop entry names no data file type"
[ -e "$usr/share/mime/packages/dlu310r.xml" ] || fail "not installed: share/mime/packages/dlu310r.xml"
"$usr/bin/dlu310r-cli" new --model 0 -o "$root/truck12.dat" >/dev/null || fail "dlu310r-cli new failed"
if command -v update-mime-database >/dev/null; then
  update-mime-database "$usr/share/mime" >/dev/null 2>&1 || fail "update-mime-database refuses the type"
  if command -v gio >/dev/null; then
    type=$(XDG_DATA_DIRS="$usr/share" gio info -a standard::content-type "$root/truck12.dat" |
           sed -n 's/^ *standard::content-type: //p')
    [ "$type" = application/x-dlu310r-data ] || fail "a data file is taken for '$type'"
  fi
fi
if command -v man >/dev/null; then
  for page in dlu310r dlu310r-cli dlu310r-radiosim; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
      "$usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null) || fail "man page $page does not format"
    [ -z "$warnings" ] || fail "man page $page: $warnings"
  done
  # The program's own page documents its command line, environment and files.
  page=$(MANWIDTH=200 man -l "$usr/share/man/man1/dlu310r.1.gz" 2>/dev/null)
  for word in --help --version firm FILE DLU310R_PALETTE TORVANE/DLU310R.conf \
              /usr/share/dlu310r/ LastModel ComPortPath RecentFile1 70-dlu310r-cables.rules; do
    grep -qF -- "$word" <<<"$page" || fail "the dlu310r man page does not mention $word"
  done
fi

# The AppStream metadata: valid, naming the installed desktop entry, and
# offering the program for every USB adapter of the cable rule.
metainfo=$usr/share/metainfo/org.torvane.dlu310r.metainfo.xml
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refuses the metainfo"
desktop_id=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
[ -e "$usr/share/applications/$desktop_id" ] || fail "the metainfo names '$desktop_id', not installed"
grep -o 'idVendor}=="[0-9a-f]*", ATTRS{idProduct}=="[0-9a-f]*"' \
    "$usr/lib/udev/rules.d/70-dlu310r-cables.rules" | while IFS= read -r id; do
  v=$(cut -d'"' -f2 <<<"$id") p=$(cut -d'"' -f4 <<<"$id")
  grep -q "<modalias>usb:v${v^^}p${p^^}d\*</modalias>" "$metainfo" || fail "no modalias for $v:$p"
done

rule=$usr/lib/udev/rules.d/70-dlu310r-cables.rules
if udevadm verify --help >/dev/null 2>&1; then
  udevadm verify "$rule" || fail "udevadm refuses the rule"
fi
# Parse check: every line is comma-separated KEY op "value" pairs, every GOTO
# has its LABEL, and each cable line both grants access and keeps
# ModemManager away.
pair='[A-Z_]+(\{[A-Za-z_0-9]+\})?[[:space:]]*(==|!=|\+=|-=|:=|=)[[:space:]]*"[^"]*"'
line_re="^[[:space:]]*$pair([[:space:]]*,[[:space:]]*$pair)*[[:space:]]*$"
n=0
while IFS= read -r line || [ -n "$line" ]; do
  n=$((n + 1))
  [[ -z "${line//[[:space:]]/}" || "$line" =~ ^[[:space:]]*# ]] && continue
  [[ "$line" =~ $line_re ]] || fail "rule line $n does not parse: $line"
  if [[ "$line" == *'ATTRS{idVendor}'* ]]; then
    [[ "$line" == *'TAG+="uaccess"'* && "$line" == *'ENV{ID_MM_DEVICE_IGNORE}="1"'* ]] ||
      fail "rule line $n lacks uaccess or ID_MM_DEVICE_IGNORE"
  fi
done <"$rule"
for label in $(grep -o 'GOTO="[^"]*"' "$rule" | sort -u | cut -d'"' -f2); do
  grep -q "LABEL=\"$label\"" "$rule" || fail "GOTO $label has no LABEL"
done
for id in '"0403", ATTRS{idProduct}=="6001"' '"067b", ATTRS{idProduct}=="2303"' \
          '"10c4", ATTRS{idProduct}=="ea60"' '"1a86", ATTRS{idProduct}=="7523"'; do
  grep -qF "ATTRS{idVendor}==$id" "$rule" || fail "no rule for $id"
done
echo "install test passed"
