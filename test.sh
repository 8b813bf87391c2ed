#!/usr/bin/env bash
# Installs what is missing, builds a normal and a sanitizer build, runs every
# test, then the fuzz targets over their corpus (skipped without clang).
set -euo pipefail
cd "$(dirname "$0")"
source ./scripts_common.sh
dlu_install_packages

export QT_QPA_PLATFORM=offscreen
status=0

echo "== normal build"
dlu_build build -DDLU_WERROR=ON
echo "== AddressSanitizer + UndefinedBehaviorSanitizer build"
dlu_build build-asan -DDLU_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
echo "== tests (sanitizers)"
ctest --test-dir build-asan --output-on-failure -j "$(nproc)" || status=1
echo "== tests"
ctest --test-dir build --output-on-failure -j "$(nproc)" || status=1
echo "== fuzz smoke run"
fuzz/run.sh --smoke || status=1
exit $status
