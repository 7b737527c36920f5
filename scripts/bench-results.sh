#!/usr/bin/env bash
# Benchmark of the teacher's results tool: importing 10,000 results files of 40 questions (under 10 s)
# into a SQLite file and into a local PostgreSQL server of its own (scripts/pg-cluster.sh) while a
# school imports 1,000 other files into the same server, and the workbook and report of 1,000 pupils
# (under 5 s). The files are written beforehand, untimed, by the program's own writer.
# bench-results.sh [BUILD_FOLDER]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build/release}
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Release
tool=$build/tools/izpit-results/izpit-results
gen=$build/bench/izpit_results_gen
work=$(mktemp -d /tmp/izpit-bench-results.XXXXXX)
cluster=$work/pg
trap '"$here/scripts/pg-cluster.sh" stop "$cluster"; rm -rf "$work"' EXIT
chmod 755 "$work"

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

echo "SQLite: import of 10,000 files of 40 questions: ${import} s (limit 10 s)"
echo "workbook and report of 1,000 pupils ($pages pages): ${report} s (limit 5 s)"
status=0
below "$import" 10 || { echo "the SQLite import is too slow" >&2; status=1; }
below "$report" 5 || { echo "the report is too slow" >&2; status=1; }

"$here/scripts/pg-cluster.sh" start "$cluster" 55800 >/dev/null
if grep -q '^unavailable' "$cluster/env"; then
  echo "PostgreSQL: skipped, $(cat "$cluster/env")"
  exit $status
fi
set -a
# shellcheck disable=SC1091
. "$cluster/env"
set +a
db=postgresql://postgres@/bench
"$tool" setup --db "$db" -q
"$gen" "$work/school" 1000 40 13
# A school imports into the same server while the district's import runs.
"$tool" import "$work/school" --db "$db" --school "ОУ 2" -q &
school=$!
serverImport=$(seconds "$tool" import "$work/year" --db "$db" --school "СУ 5" -q)
wait $school || { echo "the school's import beside it failed" >&2; status=1; }
counts=$("$tool" tests --db "$db")
echo "PostgreSQL: import of 10,000 files of 40 questions beside a school's 1,000: ${serverImport} s (limit 10 s)"
echo "$counts"
echo "$counts" | grep -q "QV_TAKE3: 40 въпроса, 10780 завършили" || { echo "runs lost or doubled" >&2; status=1; }
below "$serverImport" 10 || { echo "the PostgreSQL import is too slow" >&2; status=1; }
exit $status
