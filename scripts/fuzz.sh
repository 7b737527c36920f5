#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan, UBSan) and runs each for SECONDS (default 60), all at once,
# on a working corpus that starts from the seeds in fuzz/corpus: fuzz.sh [SECONDS] [TARGET...]
# FUZZ_JOBS=N runs N worker processes per target. Findings go to build/fuzz/findings/TARGET/ (replay one
# with build/fuzz/fuzz/fuzz_TARGET FILE); the run fails on any crash, hang, leak or sanitizer report.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
jobs=${FUZZ_JOBS:-1}
build=$here/build/fuzz
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh" "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DIZPIT_FUZZ=ON \
  -DIZPIT_BUILD_TESTS=OFF

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for exe in "$build"/fuzz/fuzz_*; do
    [ -x "$exe" ] && [ -f "$exe" ] && targets+=("${exe##*/fuzz_}")
  done
fi

pids=()
for t in "${targets[@]}"; do
  corpus=$build/corpus/$t
  findings=$build/findings/$t
  mkdir -p "$corpus" "$findings"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="$findings/")
  [ -f "$here/fuzz/$t.dict" ] && options+=(-dict="$here/fuzz/$t.dict")
  [ "$jobs" -gt 1 ] && options+=(-fork="$jobs")
  corpora=("$corpus")
  [ -d "$here/fuzz/corpus/$t" ] && corpora+=("$here/fuzz/corpus/$t")
  # Without allocation stacks every run is a fifth faster; a replay of a finding prints them.
  ASAN_OPTIONS=detect_leaks=1:malloc_context_size=0 UBSAN_OPTIONS=print_stacktrace=1 \
    "$build/fuzz/fuzz_$t" "${options[@]}" "${corpora[@]}" >"$build/$t.log" 2>&1 &
  pids+=($!)
done

status=0
printf '%-16s %14s %10s  %s\n' target executions seconds result
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  result=ok
  wait "${pids[$i]}" || { result="FAILED (see $build/$t.log)"; status=1; }
  # One process ends with its statistics; the parent of several reports the sum on its status lines.
  runs=$(sed -n -e 's/^stat::number_of_executed_units: *//p' -e 's/^#\([0-9]*\): cov:.*/\1/p' "$build/$t.log" | tail -1)
  time=$(sed -n -e 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' -e 's/^INFO: exiting: .* time: \([0-9]*\)s.*/\1/p' \
    "$build/$t.log" | tail -1)
  printf '%-16s %14s %10s  %s\n' "$t" "${runs:-?}" "${time:-?}" "$result"
done
exit $status
