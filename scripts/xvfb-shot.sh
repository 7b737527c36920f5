#!/usr/bin/env bash
# Starts the built program on a virtual screen with a small window manager, saves one screenshot and
# stops the run: xvfb-shot.sh PROGRAM WIDTHxHEIGHT OUT.png
# The screenshot is taken once the program shows its first window (with IZPIT_SHOT_WINDOW=TITLE: a
# window whose name matches TITLE; without it the run fails) and IZPIT_SHOT_DELAY seconds (1) more
# have let it paint. The run is stopped from outside, which leaves an empty marker; this script
# removes that marker.
set -euo pipefail
program=$1
size=$2
shot=$3
source "$(dirname "$0")/xvfb-lib.sh"
start_screen "${size}x24"
trap 'kill $XVFB_PID 2>/dev/null || true' EXIT
XDG_RUNTIME_DIR=$(mktemp -d) "$program" &
app=$!
missing=0
find_window "${IZPIT_SHOT_WINDOW:-.}" $app >/dev/null || missing=1
sleep "${IZPIT_SHOT_DELAY:-1}"
import -window root "$shot"
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true
root=$(findmnt -n -o TARGET -T "$PWD")
marker="${root%/}/TEST/QV_TAKE3.0AS"
if [ -f "$marker" ] && [ ! -s "$marker" ]; then rm -f "$marker"; fi
[ "$missing" -eq 0 ] || { echo "No window \"${IZPIT_SHOT_WINDOW:-}\" appeared" >&2; exit 1; }
