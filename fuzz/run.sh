#!/usr/bin/env bash
# Fuzzing: builds the fuzz targets in build-fuzz/ (clang, libFuzzer,
# AddressSanitizer, UndefinedBehaviorSanitizer) and runs each one.
#
#   fuzz/run.sh --smoke      each target over its corpus plus a fixed number
#                            of new, seeded runs (what ./test.sh runs)
#   fuzz/run.sh [SECONDS]    a campaign of SECONDS (default 60) per target;
#                            new interesting inputs join fuzz/corpus/TARGET/
#   fuzz/run.sh --seeds      rewrites the seed files from the program's code
#
# Crashes are left as build-fuzz/artifacts/TARGET/crash-*; the run fails.
set -euo pipefail
cd "$(dirname "$0")/.."
source ./scripts_common.sh

# FUZZ_TARGETS="a b" runs only those targets.
TARGETS=(data_file tuning_file exchange_file csv_file language_file help_lookup settings link hex_file tab_paste)
[ -n "${FUZZ_TARGETS:-}" ] && read -r -a TARGETS <<<"$FUZZ_TARGETS"
# New runs of the smoke run per target: the slow targets get fewer.
declare -A SMOKE_RUNS=([data_file]=3000 [tuning_file]=3000 [help_lookup]=20000 [exchange_file]=5000 [csv_file]=3000 [language_file]=600 [settings]=1500 [link]=3000 [hex_file]=5000 [tab_paste]=20000)

if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ not found, fuzz targets skipped (install clang and libclang-rt-dev)"
  exit 0
fi

mode=${1:-60}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DDLU_FUZZ=ON "${launcher[@]}" >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target dlu_fuzz_all

if [ "$mode" = "--seeds" ]; then
  exec build-fuzz/bin/make_seeds fuzz/corpus
fi

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for t in "${TARGETS[@]}"; do
  art=build-fuzz/artifacts/$t
  mkdir -p "$art"
  if [ "$mode" = "--smoke" ]; then
    # The corpus is read, never written: new inputs go to a scratch folder.
    scratch=$(mktemp -d)
    start=$SECONDS
    if build-fuzz/bin/fuzz_$t -seed=1 -runs="${SMOKE_RUNS[$t]}" -artifact_prefix="$art/" \
        "$scratch" "fuzz/corpus/$t" >"$art/smoke.log" 2>&1; then
      echo "fuzz $t: corpus and ${SMOKE_RUNS[$t]} new runs passed ($((SECONDS - start)) s)"
    else
      echo "fuzz $t: FAILED (log: $art/smoke.log)"
      tail -n 30 "$art/smoke.log"
      status=1
    fi
    rm -rf "$scratch"
  else
    echo "== fuzz $t for $mode s"
    found=build-fuzz/found/$t
    mkdir -p "$found"
    build-fuzz/bin/fuzz_$t -max_total_time="$mode" -artifact_prefix="$art/" -print_final_stats=1 \
      "$found" "fuzz/corpus/$t" >"$art/campaign.log" 2>&1 || status=1
    grep -E "stat::number_of_executed_units|stat::average_exec_per_sec|ERROR|check failed" \
      "$art/campaign.log" || true
    # Only the inputs that reach something the corpus does not join it.
    build-fuzz/bin/fuzz_$t -merge=1 "fuzz/corpus/$t" "$found" >"$art/merge.log" 2>&1 || status=1
    grep -E "MERGE-OUTER: [0-9]+ new files" "$art/merge.log" || true
  fi
done
exit $status
