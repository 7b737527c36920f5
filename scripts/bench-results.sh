#!/usr/bin/env bash
# Benchmark of the teacher's results tool: importing 10,000 results files of 40 questions (under 10 s)
# and the workbook and report of 1,000 pupils (under 5 s). The files are written beforehand, untimed,
# by the program's own writer. bench-results.sh [BUILD_FOLDER]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build/release}
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Release
tool=$build/tools/izpit-results/izpit-results
gen=$build/bench/izpit_results_gen
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

seconds() { # runs a command, prints its wall time in seconds
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN {printf "%.2f", b - a}'
}
below() { awk -v v="$1" -v limit="$2" 'BEGIN {exit !(v < limit)}'; }

"$gen" "$work/year" 10000 40 11
"$gen" "$work/class" 1000 40 12
"$tool" import "$work/class" --db "$work/class.sqlite" -q

import=$(seconds "$tool" import "$work/year" --db "$work/year.sqlite" -q)
report=$(seconds "$tool" report --db "$work/class.sqlite" --xlsx "$work/class.xlsx" --pdf "$work/class.pdf" -q)
pages=$(pdfinfo "$work/class.pdf" | awk '/^Pages:/ {print $2}')

echo "import of 10,000 files of 40 questions: ${import} s (limit 10 s)"
echo "workbook and report of 1,000 pupils ($pages pages): ${report} s (limit 5 s)"
status=0
below "$import" 10 || { echo "the import is too slow" >&2; status=1; }
below "$report" 5 || { echo "the report is too slow" >&2; status=1; }
exit $status
