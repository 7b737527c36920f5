#!/usr/bin/env bash
# Installs what is missing, builds, writes the shipped configuration into the folder TEST of the current
# drive and starts the shipped test. Without a display it runs under Xvfb and saves a screenshot.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh" "$here/build/release" -DCMAKE_BUILD_TYPE=Release -DIZPIT_BUILD_TESTS=OFF
bin="$here/build/release"

# The current drive is the mounted file system of the current directory; its TEST folder holds the files.
root=$(findmnt -n -o TARGET -T "$PWD")
test_dir="${root%/}/TEST"
if ! mkdir -p "$test_dir" 2>/dev/null || [ ! -w "$test_dir" ]; then
  echo "The folder $test_dir cannot be written by $(id -un). Grant it once with:" >&2
  echo "  sudo install -d -m 1777 $test_dir" >&2
  exit 1
fi
"$bin/tools/izpit-cfg/izpit-cfg" write "$here/config/QV_TAKE3.txt" "$test_dir/QV_TAKE3.CFG"
echo "Configuration written to $test_dir/QV_TAKE3.CFG"

if [ -n "${DISPLAY:-}" ]; then
  exec "$bin/app/izpit"
fi

# No display: a virtual screen with a small window manager, one screenshot, then the run is stopped.
shot="$here/build/screenshot.png"
display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 1
DISPLAY=$display openbox >/dev/null 2>&1 &
sleep 1
DISPLAY=$display "$bin/app/izpit" &
app=$!
sleep 4
DISPLAY=$display import -window root "$shot"
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true
# A stopped run leaves its marker empty, which refuses the next start; this run was stopped by this
# script, so its marker goes too.
marker="$test_dir/QV_TAKE3.0AS"
if [ -f "$marker" ] && [ ! -s "$marker" ]; then rm -f "$marker"; fi
echo "No display: the test ran under Xvfb; screenshot saved to $shot"
