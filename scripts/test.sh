#!/usr/bin/env bash
# Builds CHEMREP and runs every test: the normal build (g++), then the tests again under AddressSanitizer
# and UndefinedBehaviorSanitizer in a build made with clang, so that every run compiles the code with both
# compilers. The results store's PostgreSQL tests get a throw-away cluster of their own
# (scripts/pg-test-cluster.sh), which is removed at the end however the run ends. JOBS=n limits the
# parallel jobs (default: one per processor).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=${JOBS:-$(nproc)}
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"

CHEMREP_TEST_POSTGRES=$(bash scripts/pg-test-cluster.sh start)
export CHEMREP_TEST_POSTGRES
trap 'bash scripts/pg-test-cluster.sh stop' EXIT

(cd build && ctest --output-on-failure -j "$jobs")
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCHEMREP_SANITIZE=ON -DCHEMREP_BENCH=OFF >/dev/null
cmake --build build-sanitize -j "$jobs"
suppressions="$PWD/tests/sanitizer/lsan-suppressions.txt"
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$suppressions" \
  UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j "$jobs")
