# Sourced by the end-to-end scripts: skip and check, then a virtual screen with a small window manager.
# Usage: . screen.sh FIRST_DISPLAY [MORE_TOOLS...]   (the display is FIRST_DISPLAY + 0..19)
skip() { echo "SKIPPED: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "needs root for mount namespaces"
for tool in Xvfb openbox xdotool unshare mount "${@:2}"; do command -v "$tool" >/dev/null || skip "needs $tool"; done

passed=0 failed=0
check() { # check NAME CONDITION...
  local name=$1; shift
  if "$@"; then passed=$((passed + 1)); echo "ok: $name"; else failed=$((failed + 1)); echo "FAILED: $name"; fi
}

export DISPLAY=:$(($1 + RANDOM % 20))
Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
sleep 1
openbox >/dev/null 2>&1 &
sleep 1
export XDG_RUNTIME_DIR=$(mktemp -d)
