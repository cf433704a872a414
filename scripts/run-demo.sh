#!/usr/bin/env bash
# Builds CHEMREP and starts it on a copy of the demo laboratory in build/demo-lab, made from demo/ the first
# time, so that trying the program never changes the repository's files (a batch run deletes BATCH.CRP,
# printing appends to LPT1.PRN). Remove build/demo-lab to start again from a fresh copy.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target chemrep
[ -d build/demo-lab ] || build/chemrep demo build/demo-lab >/dev/null
cd build/demo-lab
exec ../chemrep "$@"
