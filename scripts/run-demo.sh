#!/usr/bin/env bash
# Builds CHEMREP and starts it on the demo laboratory in demo/ (printed reports go to demo/LPT1.PRN).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target chemrep
cd demo
exec ../build/chemrep "$@"
