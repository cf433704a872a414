#!/usr/bin/env bash
# Builds the fuzz harnesses of fuzz/ with clang and runs each one for SECONDS (default 60) from its seed
# corpus in fuzz/corpus/<reader>/; prints the executions and the findings of every harness and fails
# when any harness found something (the inputs are kept in build-fuzz/findings/<reader>/).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
bash scripts/deps.sh
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DCHEMREP_FUZZ=ON -DCHEMREP_TESTS=OFF -DCHEMREP_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)" >/dev/null
# fontconfig keeps one small allocation until the process ends; it is no finding of ours.
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan-suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
status=0
printf '%-16s %12s %9s\n' reader executions findings
for harness in build-fuzz/*_fuzz; do
  reader=$(basename "$harness" _fuzz)
  # Absolute paths: a harness works in a temporary lab directory of its own.
  findings=$PWD/build-fuzz/findings/$reader
  grown=$PWD/build-fuzz/corpus/$reader  # inputs the run adds; the seeds in fuzz/corpus stay as committed
  rm -rf "$findings"
  mkdir -p "$findings" "$grown"
  log=build-fuzz/findings/$reader.log
  seeds=()
  [ -d "fuzz/corpus/$reader" ] && seeds+=("$PWD/fuzz/corpus/$reader")
  # The printed-page reader also starts from every golden printer stream of the tests.
  [ "$reader" = printed_pages ] && seeds+=("$PWD/tests/fixtures/forms" "$PWD/tests/fixtures/reports")
  "$harness" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -artifact_prefix="$findings/" \
    -print_final_stats=1 "$grown" "${seeds[@]}" >"$log" 2>&1 || true
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  found=$(find "$findings" -type f | wc -l)
  printf '%-16s %12s %9s\n' "$reader" "${runs:-0}" "$found"
  if [ "$found" -ne 0 ]; then
    status=1
    grep -m 3 -E 'ERROR|SUMMARY|runtime error' "$log" | sed 's/^/    /' || true
  fi
done
exit $status
