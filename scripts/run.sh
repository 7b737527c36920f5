#!/usr/bin/env bash
# Installs what is missing (the sets "run" and, without a display, "screen" of scripts/install-deps.sh),
# builds, writes the shipped configuration into the folder TEST of the current drive and starts the
# shipped test. Without a display it runs under Xvfb and saves a screenshot.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
sets=(run)
[ -n "${DISPLAY:-}" ] || sets+=(screen) # without a display, the virtual screen the program is shown on
"$here/scripts/install-deps.sh" "${sets[@]}"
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
"$here/scripts/xvfb-shot.sh" "$bin/app/izpit" 1280x1024 "$shot"
echo "No display: the test ran under Xvfb; screenshot saved to $shot"
