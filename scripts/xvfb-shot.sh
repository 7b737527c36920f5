#!/usr/bin/env bash
# Starts the built program on a virtual screen with a small window manager, saves one screenshot and
# stops the run: xvfb-shot.sh PROGRAM WIDTHxHEIGHT OUT.png
# The run is stopped from outside, which leaves an empty marker; this script removes that marker.
# With IZPIT_SHOT_WINDOW=TITLE it waits for a visible window whose title matches and fails without one.
set -euo pipefail
program=$1
size=$2
shot=$3
source "$(dirname "$0")/xvfb-lib.sh"
start_xvfb "${size}x24"
display=$DISPLAY
trap 'kill $XVFB_PID 2>/dev/null || true' EXIT
DISPLAY=$display openbox >/dev/null 2>&1 &
sleep 1
DISPLAY=$display XDG_RUNTIME_DIR=$(mktemp -d) "$program" &
app=$!
missing=0
if [ -n "${IZPIT_SHOT_WINDOW:-}" ]; then
  DISPLAY=$display timeout 20 xdotool search --sync --onlyvisible --name "$IZPIT_SHOT_WINDOW" >/dev/null 2>&1 ||
    missing=1
fi
sleep "${IZPIT_SHOT_DELAY:-4}"
DISPLAY=$display import -window root "$shot"
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true
root=$(findmnt -n -o TARGET -T "$PWD")
marker="${root%/}/TEST/QV_TAKE3.0AS"
if [ -f "$marker" ] && [ ! -s "$marker" ]; then rm -f "$marker"; fi
[ "$missing" -eq 0 ] || { echo "No window \"$IZPIT_SHOT_WINDOW\" appeared" >&2; exit 1; }
