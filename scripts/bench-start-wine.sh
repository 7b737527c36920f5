#!/usr/bin/env bash
# Times the start of the Windows program under Wine: exec -> main window painted, for izpit.exe and for a
# bare Qt main window built the same way (static Qt, the same MinGW toolchain, scripts/build-windows.sh),
# alternating, N runs each, under Xvfb (1280 x 1024, openbox); prints min/median/max, the ratio of the
# medians and the peak working set at that moment. Both programs carry the probe that reports the first
# painted frame (bench/start/). The program runs from the root of a fixed disk D: of a Wine prefix of
# the script's own, with the shipped test's configuration in D:\TEST.
#   bench-start-wine.sh [-n RUNS] [-x]
# -x times the probes of build/windows as they are, without building.
# Where Wine, the MinGW toolchain or the Windows libraries are missing it says so on one line and ends
# with status 0: it is a measurement, not a test.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
runs=15 prebuilt=""
while getopts "n:x" opt; do
  case $opt in
    n) runs=$OPTARG ;;
    x) prebuilt=1 ;;
    *) echo "usage: $0 [-n RUNS] [-x]" >&2; exit 2 ;;
  esac
done
skip() { echo "SKIPPED: $*"; exit 0; }
windows="$here/build/windows"
linux="$here/build/bench"
probe="$windows/bench/izpit-start-probe.exe"
bare="$windows/bench/izpit-bare-window.exe"

[ -x /usr/lib/wine/wine64 ] || command -v wine64 >/dev/null || skip "Wine is not installed (scripts/install-deps.sh windows installs it)"
for tool in Xvfb openbox wineserver; do command -v "$tool" >/dev/null || skip "$tool is not installed"; done
if [ -z "$prebuilt" ]; then
  # The Windows libraries take half an hour to build the first time: only a machine that has them
  # (scripts/build-windows.sh deps) builds the probes here.
  command -v x86_64-w64-mingw32-g++-posix >/dev/null || skip "no MinGW toolchain for the Windows build (scripts/install-deps.sh windows)"
  compgen -G "${IZPIT_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/izpit-windows/*}/prefix/.built-qt" >/dev/null ||
    skip "no Windows libraries built (scripts/build-windows.sh deps builds them, about half an hour)"
  "$here/scripts/build-windows.sh" probes >/dev/null
  cmake -S "$here" -B "$linux" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$linux" --parallel --target izpit-cfg >/dev/null
fi
[ -f "$probe" ] && [ -f "$bare" ] || skip "no Windows probes in $windows/bench (scripts/build-windows.sh probes)"
cfg="$linux/tools/izpit-cfg/izpit-cfg"
[ -x "$cfg" ] || skip "no izpit-cfg in $linux (run without -x once)"

base=$(mktemp -d /tmp/izpit-bench-wine-XXXXXX)
export WINEPREFIX="$windows/wine-bench" # kept between runs: making a prefix takes a while
. "$here/scripts/xvfb-lib.sh"
start_xvfb 1280x1024x24
openbox >/dev/null 2>&1 &
wm=$!
cleanup() {
  wineserver -k 2>/dev/null || true
  kill "$wm" "$XVFB_PID" 2>/dev/null || true
  wait "$wm" "$XVFB_PID" 2>/dev/null || true
  rm -rf "$base"
}
trap cleanup EXIT
sleep 1
"$here/scripts/wine-run.sh" --prepare # makes the prefix on first use
mkdir -p "$base/D/TEST"
ln -sfn "$base/D" "$WINEPREFIX/dosdevices/d:"
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true # the drives are read when Wine starts again
"$cfg" write "$here/config/QV_TAKE3.txt" "$base/D/TEST/QV_TAKE3.CFG" >/dev/null
cp "$probe" "$base/D/izpit.exe"
cp "$bare" "$base/D/bare.exe"
# One server for all the starts, as on a desktop where Wine already runs.
wineserver -p

# one PROGRAM: prints "milliseconds KiB" for one start from the root of D:.
one() {
  local start out
  start=$EPOCHREALTIME
  out=$(cd "$base/D" && timeout 60 "$here/scripts/wine-run.sh" "./$1" 2>/dev/null | tr -d '\r' | grep '^painted ') ||
    { echo "$1 did not paint" >&2; exit 1; }
  read -r _ ns kib <<<"$out"
  awk -v s="$start" -v ns="$ns" -v kib="$kib" 'BEGIN { printf "%.1f %d\n", ns / 1e6 - s * 1000, kib }'
}

one izpit.exe >/dev/null # the first starts fill the caches; they are not counted
one bare.exe >/dev/null
: >"$base/izpit" && : >"$base/bare"
for ((i = 0; i < runs; i++)); do
  one bare.exe >>"$base/bare"
  one izpit.exe >>"$base/izpit"
done

. "$here/scripts/bench-stats.sh"
read -r imin imed imax <<<"$(stats "$base/izpit" 1)"
read -r bmin bmed bmax <<<"$(stats "$base/bare" 1)"
read -r _ imem _ <<<"$(stats "$base/izpit" 2)"
read -r _ bmem _ <<<"$(stats "$base/bare" 2)"
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64)
echo "under $("$wine" --version 2>/dev/null): exec -> main window painted, $runs runs each, Xvfb 1280x1024 with openbox, load $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-12s min %7.1f ms  median %7.1f ms  max %7.1f ms  peak working set %6.1f MiB\n' \
  izpit.exe "$imin" "$imed" "$imax" "$(awk -v k="$imem" 'BEGIN { print k / 1024 }')" \
  bare.exe "$bmin" "$bmed" "$bmax" "$(awk -v k="$bmem" 'BEGIN { print k / 1024 }')"
awk -v a="$imed" -v b="$bmed" -v m="$imem" -v n="$bmem" \
  'BEGIN { printf "ratio of medians %.2f; peak working set above bare %.1f MiB\n", a / b, (m - n) / 1024 }'
