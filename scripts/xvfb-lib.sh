# Sourced by the scripts that need a virtual screen: start_xvfb SIZE starts Xvfb on a display that
# the X server chooses itself (never one in use), exports DISPLAY and sets XVFB_PID.
start_xvfb() {
  local size=$1 displayfile
  displayfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 1 100); do [ -s "$displayfile" ] && break; sleep 0.1; done
  if [ ! -s "$displayfile" ]; then rm -f "$displayfile"; echo "Xvfb did not start" >&2; return 1; fi
  export DISPLAY=:$(head -n 1 "$displayfile")
  rm -f "$displayfile"
}

# start_screen SIZE: a virtual screen with the window manager openbox on it, ready for windows; exports
# DISPLAY and sets XVFB_PID and WM_PID. A screen the window manager cannot open (seen while many
# servers start and stop at once) is given up for another one, three times at most.
start_screen() {
  local attempt log
  log=$(mktemp)
  for attempt in 1 2 3; do
    start_xvfb "$1" || continue
    openbox >"$log" 2>&1 &
    WM_PID=$!
    if wait_for_window_manager "$WM_PID" 2>/dev/null; then rm -f "$log"; return 0; fi
    echo "openbox did not take the screen $DISPLAY (attempt $attempt): $(tr '\n' ' ' <"$log")" >&2
    kill "$XVFB_PID" 2>/dev/null
  done
  rm -f "$log"
  return 1
}

# Windows are found by the name the window manager shows, _NET_WM_NAME (UTF-8 always), never by the
# older WM_NAME, whose encoding follows the program's locale.
# window_list: one line "ID<tab>NAME" for each window the window manager shows (its client list).
window_list() {
  local id
  for id in $(xprop -root -notype _NET_CLIENT_LIST 2>/dev/null | grep -o '0x[0-9a-fA-F]*'); do
    printf '%d\t%s\n' "$id" "$(window_name "$id")"
  done
}

# window_name ID: the window's _NET_WM_NAME.
window_name() {
  LC_ALL=C.UTF-8 xprop -id "$1" -notype _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME = "\(.*\)"$/\1/p'
}

# windows_named PATTERN: the ids of the windows shown now whose name matches the extended regular
# expression PATTERN, first shown first.
windows_named() {
  window_list | LC_ALL=C.UTF-8 awk -F '\t' -v pattern="$1" '$2 ~ pattern { print $1 }'
}

# program_running PID: the process runs (an ended child its parent has not waited for counts as ended).
program_running() {
  [ -n "$1" ] && [ -r "/proc/$1/stat" ] && [ "$(sed 's/^.*) //; s/ .*//' "/proc/$1/stat" 2>/dev/null)" != Z ]
}

# find_window PATTERN [PID]: waits until a window whose name matches PATTERN is shown and prints its id.
# The wait ends with that window, with the end of the program PID, or after IZPIT_WINDOW_WAIT seconds
# (120: only a fault lasts that long on a loaded machine). Without the window it says on standard
# error what the screen held: the windows shown and a screenshot (in IZPIT_FAILURE_SHOTS, else /tmp).
find_window() {
  local pattern=$1 pid=${2:-} deadline=$((SECONDS + ${IZPIT_WINDOW_WAIT:-120})) found why shot
  while :; do
    found=$(windows_named "$pattern" | head -n 1)
    if [ -n "$found" ]; then echo "$found"; return 0; fi
    if [ -n "$pid" ] && ! program_running "$pid"; then why="the program $pid ended"; break; fi
    if [ "$SECONDS" -ge "$deadline" ]; then why="${IZPIT_WINDOW_WAIT:-120} s passed"; break; fi
    sleep 0.2
  done
  {
    echo "no window \"$pattern\": $why; the windows shown:"
    window_list | sed 's/^/  /'
    if command -v import >/dev/null; then
      shot=$(mktemp "${IZPIT_FAILURE_SHOTS:-/tmp}/no-window-XXXXXX.png") && import -window root "$shot" 2>/dev/null &&
        echo "  screenshot: $shot"
    fi
  } >&2
  return 1
}

# wait_for_accessibility_bus PID: waits until the at-spi-bus-launcher PID owns its name on the session
# bus, so that a program started next finds the accessibility bus (asked for that name itself, the
# session bus would start a second launcher).
wait_for_accessibility_bus() {
  # Replies are tested as captured text: under pipefail a grep -q that stops early fails the pipe.
  until [[ $(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null) == *"boolean true"* ]]; do
    program_running "$1" || { echo "the accessibility bus ended" >&2; return 1; }
    sleep 0.1
  done
}

# wait_for_window_manager PID: waits until the window manager PID has taken the screen (it names
# itself on the root window), so that the first window is managed and listed.
wait_for_window_manager() {
  while program_running "$1"; do
    [[ $(xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *'window id'* ]] && return 0
    sleep 0.1
  done
  echo "the window manager ended" >&2
  return 1
}
