#!/usr/bin/env bash
# Times start-up: exec -> main window painted, for the program and for a bare Qt main window, alternating,
# N runs each under Xvfb (1280 x 1024, openbox); prints min/median/max, the ratio of the medians and the
# peak memory (VmHWM) at that moment. It also makes a teacher's test of 40 questions and 68 photo-like
# pictures (scripts/make-bench-content.py --source), packs it onto the program with izpit-pack and times
# its start the same way, alternating with the others, and times --version of both programs. A floor
# window (bench/start/FloorWindow.cpp: the program's kinds of controls in its fonts, with nothing behind
# them) alternates with them too: what the toolkit alone takes for such a window.
#   bench-start.sh [-n RUNS] [-c CONTENT_FOLDER] [-b BUILD_FOLDER] [-x]
# -x times the programs of BUILD_FOLDER as they are, without building (an older build, say).
# Both programs are Release builds with a probe linked in that reports the first painted frame
# (bench/start/). The program runs on a drive of its own: as root a bind mount in a private mount
# namespace, otherwise the drive of the current folder, whose folder TEST must be writable.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
runs=15 content="" build="" prebuilt=""
while getopts "n:c:b:x" opt; do
  case $opt in
    n) runs=$OPTARG ;;
    c) content=$(cd "$OPTARG" && pwd) ;;
    b) build=$(realpath -m "$OPTARG") ;;
    x) prebuilt=1 ;;
    *) echo "usage: $0 [-n RUNS] [-c CONTENT_FOLDER] [-b BUILD_FOLDER] [-x]" >&2; exit 2 ;;
  esac
done
[ -n "$build" ] || build="$here/build/bench${content:+-content}"

if [ -z "${IZPIT_BENCH_INSIDE:-}" ]; then
  if [ -z "$prebuilt" ]; then
    "$here/scripts/install-deps.sh"
    options=(-DCMAKE_BUILD_TYPE=Release)
    [ -n "$content" ] && options+=("-DIZPIT_CONTENT_DIR=$content")
    cmake -S "$here" -B "$build" -G Ninja "${options[@]}" >/dev/null
    cmake --build "$build" --parallel --target izpit-start-probe izpit-bare-window izpit-floor-window izpit-cfg izpit-pack >/dev/null
  fi
  if [ "$(id -u)" -eq 0 ] && command -v unshare >/dev/null; then
    exec unshare -m --propagation private env IZPIT_BENCH_INSIDE=namespace "$0" "$@" -b "$build"
  fi
  exec env IZPIT_BENCH_INSIDE=drive "$0" "$@" -b "$build"
fi

probe="$build/bench/izpit-start-probe"
bare="$build/bench/izpit-bare-window"
floor="$build/bench/izpit-floor-window"
work=$(mktemp -d "$build/start-XXXXXX") # on the build's disk: a fixed one, unlike a tmpfs
if [ "$IZPIT_BENCH_INSIDE" = namespace ]; then
  mountpoint=$(mktemp -d /mnt/izpit-bench-XXXXXX)
  mount --bind "$work" "$mountpoint"
  cd "$mountpoint"
  drive=$mountpoint
else
  drive=$(findmnt -n -o TARGET -T "$PWD")
fi
mkdir -p "$drive/TEST"
"$build/tools/izpit-cfg/izpit-cfg" write "$here/config/QV_TAKE3.txt" "$drive/TEST/QV_TAKE3.CFG" >/dev/null

# The teacher's test of 40 questions and 68 pictures, packed onto the program with the probe.
python3 "$here/scripts/make-bench-content.py" --source "$work/bench-source" >/dev/null
packed=$work/BENCH40
"$build/tools/izpit-pack/izpit-pack" build "$work/bench-source/test.yaml" -o "$packed" --program "$probe" >/dev/null
"$build/tools/izpit-cfg/izpit-cfg" new BENCH40 >"$work/BENCH40.txt"
"$build/tools/izpit-cfg/izpit-cfg" write "$work/BENCH40.txt" "$drive/TEST/BENCH40.CFG" >/dev/null

export DISPLAY=:$((40 + RANDOM % 20))
Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
openbox >/dev/null 2>&1 &
wm=$!
cleanup() {
  kill "$wm" "$xvfb" 2>/dev/null || true
  wait "$wm" "$xvfb" 2>/dev/null || true
  if [ "$IZPIT_BENCH_INSIDE" = namespace ]; then cd / && umount "$mountpoint" && rmdir "$mountpoint"; fi
  rm -rf "$work"
}
trap cleanup EXIT
sleep 1
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"

# one PROGRAM: prints "milliseconds KiB" for one start.
one() {
  local start out
  start=$EPOCHREALTIME
  out=$(timeout 30 "$1" | grep '^painted ') || { echo "$1 did not paint" >&2; exit 1; }
  read -r _ ns kib <<<"$out"
  awk -v s="$start" -v ns="$ns" -v kib="$kib" 'BEGIN { printf "%.1f %d\n", ns / 1e6 - s * 1000, kib }'
}

"$probe" >/dev/null # the first start fills the caches; it is not counted
"$bare" >/dev/null
"$packed" >/dev/null
"$floor" >/dev/null
: >"$work/izpit" && : >"$work/bare" && : >"$work/packed" && : >"$work/floor"
for ((i = 0; i < runs; i++)); do
  one "$bare" >>"$work/bare"
  one "$probe" >>"$work/izpit"
  one "$packed" >>"$work/packed"
  one "$floor" >>"$work/floor"
done

# version PROGRAM: milliseconds for PROGRAM --version, exec to exit.
version() {
  local start
  start=$EPOCHREALTIME
  "$1" --version >/dev/null 2>&1 || { echo "$1 --version failed" >&2; exit 1; }
  awk -v s="$start" -v e="$EPOCHREALTIME" 'BEGIN { printf "%.1f\n", (e - s) * 1000 }'
}
: >"$work/version-izpit" && : >"$work/version-packed"
for ((i = 0; i < runs; i++)); do
  version "$probe" >>"$work/version-izpit"
  version "$packed" >>"$work/version-packed"
done

. "$here/scripts/bench-stats.sh"
read -r imin imed imax <<<"$(stats "$work/izpit" 1)"
read -r bmin bmed bmax <<<"$(stats "$work/bare" 1)"
read -r _ imem _ <<<"$(stats "$work/izpit" 2)"
read -r _ bmem _ <<<"$(stats "$work/bare" 2)"
read -r pmin pmed pmax <<<"$(stats "$work/packed" 1)"
read -r _ pmem _ <<<"$(stats "$work/packed" 2)"
read -r fmin fmed fmax <<<"$(stats "$work/floor" 1)"
read -r _ fmem _ <<<"$(stats "$work/floor" 2)"
read -r _ vimed _ <<<"$(stats "$work/version-izpit" 1)"
read -r _ vpmed _ <<<"$(stats "$work/version-packed" 1)"
echo "exec -> main window painted, $runs runs each, Xvfb 1280x1024 with openbox${content:+, content $content}"
printf '%-8s min %7.1f ms  median %7.1f ms  max %7.1f ms  VmHWM %6.1f MiB\n' \
  izpit "$imin" "$imed" "$imax" "$(awk -v k="$imem" 'BEGIN { print k / 1024 }')" \
  bare "$bmin" "$bmed" "$bmax" "$(awk -v k="$bmem" 'BEGIN { print k / 1024 }')" \
  packed "$pmin" "$pmed" "$pmax" "$(awk -v k="$pmem" 'BEGIN { print k / 1024 }')" \
  floor "$fmin" "$fmed" "$fmax" "$(awk -v k="$fmem" 'BEGIN { print k / 1024 }')"
awk -v a="$imed" -v b="$bmed" -v m="$imem" -v n="$bmem" \
  'BEGIN { printf "ratio of medians %.2f; peak memory above bare %.1f MiB\n", a / b, (m - n) / 1024 }'
awk -v a="$fmed" -v b="$bmed" -v m="$fmem" -v n="$bmem" \
  'BEGIN { printf "floor: ratio of medians %.2f; peak memory above bare %.1f MiB\n", a / b, (m - n) / 1024 }'
echo "packed: a test of 40 questions and 68 photo-like pictures ($(du -m "$packed" | cut -f1) MB with the program)"
awk -v p="$pmed" -v i="$imed" 'BEGIN { printf "packed against izpit: ratio of medians %.2f\n", p / i }'
printf -- '--version, median of %d: izpit %.1f ms, packed %.1f ms\n' "$runs" "$vimed" "$vpmed"
