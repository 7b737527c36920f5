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
