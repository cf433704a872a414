#!/usr/bin/env bash
# Measures the memory `chemrep print` takes for a long printed stream: 10,000 reports (a printer file
# of about 60 MB) made into a PDF document and into plain text, each within 64 MB of resident memory.
#
#   bash scripts/print-memory-check.sh [BUILD_DIR] [REPORTS]     (defaults: build, 10000)
#
# Prints the peak resident memory of each run (as /usr/bin/time -v measures it) and exits 1 when one
# goes over the limit.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
reports="${2:-10000}"
limit_kb=$((64 * 1024))
chemrep="$build/chemrep"
[ -x "$chemrep" ] || { echo "no $chemrep: build CHEMREP first" >&2; exit 2; }
bash "$root/scripts/deps.sh"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
report="$root/tests/fixtures/forms/form_one_volatile_40.prn"
python3 - "$report" "$reports" "$work/LPT1.PRN" <<'EOF'
import sys
report, count, out = sys.argv[1], int(sys.argv[2]), sys.argv[3]
data = open(report, 'rb').read()
with open(out, 'wb') as f:
    for _ in range(count):
        f.write(data)
EOF
echo "printed stream: $reports reports, $(($(stat -c %s "$work/LPT1.PRN") / 1024 / 1024)) MB"

status=0
for out in report.pdf report.txt; do
  /usr/bin/time -v "$chemrep" print "$work/LPT1.PRN" --codes "$root/demo/PRINTER.CFG" -o "$work/$out" \
    2> "$work/time.txt" || { cat "$work/time.txt" >&2; exit 1; }
  peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time.txt")
  seconds=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/time.txt")
  verdict=ok
  if [ "$peak" -ge "$limit_kb" ]; then verdict="OVER $((limit_kb / 1024)) MB"; status=1; fi
  echo "$out: $((peak / 1024)) MB peak resident memory, $(($(stat -c %s "$work/$out") / 1024 / 1024)) MB written, $seconds ($verdict)"
done
exit $status
