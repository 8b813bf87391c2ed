# Shared by run.sh and test.sh: install what the build needs, then build.
# shellcheck shell=bash

DLU_PACKAGES=(g++ cmake ninja-build pkg-config libsecret-1-dev
  qt6-base-dev qt6-serialport-dev qt6-multimedia-dev libqt6opengl6-dev libgl-dev libssl-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth fonts-dejavu-core ccache poppler-utils
  desktop-file-utils dpkg-dev lintian appstream mold
  pulseaudio pulseaudio-utils
  clang libclang-rt-dev
  dbus-daemon gnome-keyring)

dlu_install_packages() {
  local missing=()
  for p in "${DLU_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  else
    echo "Missing Debian packages: ${missing[*]}"
    echo "Install them with: sudo apt-get install ${missing[*]}"
    return 1
  fi
}

# dlu_build DIR [cmake options...]
dlu_build() {
  local dir=$1; shift
  local launcher=()
  # ccache keeps rebuilds of unchanged files cheap; with the base folder set,
  # clones of the project in other folders of one machine share its cache.
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR=1
    # The precompiled headers: a fresh clone makes its .gch files anew, so
    # their time stamps and the time macros may not count against a hit.
    export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
  fi
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" >/dev/null
  cmake --build "$dir" -j "$(nproc)"
}

# dlu_list_skips DIR: every test of the last ctest run in DIR that was
# skipped, with the reason it gave (from ctest's log of that run).
dlu_list_skips() {
  local log=$1/Testing/Temporary/LastTest.log
  [ -f "$log" ] || return 0
  awk -v dir="$1" '
    /^[0-9]+\/[0-9]+ Test: / { name = $0; sub(/^[0-9]+\/[0-9]+ Test: /, "", name); why = ""; grab = 0; next }
    /: Skipped$/ { grab = 1; next }
    grab && /^\[  SKIPPED \]/ { grab = 0; next }
    grab { why = why (why == "" ? "" : " ") $0; next }
    /^Skip regular expression found in output\.|^Test Skipped/ {
      n++; printf "  %s: %s\n", name, (why == "" ? "(no reason given)" : why) }
    END { printf "%s: %d test(s) skipped\n", dir, n }' "$log"
}
