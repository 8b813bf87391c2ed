#!/usr/bin/env bash
# Installs what is missing, builds a normal and a sanitizer build, runs every
# test, then the fuzz targets over their corpus (skipped without clang).
set -euo pipefail
cd "$(dirname "$0")"
source ./scripts_common.sh
dlu_install_packages

export QT_QPA_PLATFORM=offscreen
status=0
# Each step names the seconds since the start, so a run reports its time.
step() { echo "== $1 (at ${SECONDS} s)"; }

step "normal build"
dlu_build build -DDLU_WERROR=ON
step "AddressSanitizer + UndefinedBehaviorSanitizer build"
dlu_build build-asan -DDLU_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
step "tests (sanitizers)"
ctest --test-dir build-asan --output-on-failure -j "$(nproc)" || status=1
step "tests"
ctest --test-dir build --output-on-failure -j "$(nproc)" || status=1
step "fuzz smoke run"
fuzz/run.sh --smoke || status=1
step "skipped tests"
dlu_list_skips build-asan
dlu_list_skips build
step "done, status $status"
exit $status
