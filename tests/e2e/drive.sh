# Shared by the end-to-end scripts: a virtual screen with a window manager, a check counter, and
# run_on, which runs a script with the current folder on a drive of its own in a private mount
# namespace. Sourced after izpit, cfg, description and work are set (and e2e_tools, the tools a script
# needs beyond the common ones); skips the script when not root or when a tool is missing.
skip() { echo "SKIPPED: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "needs root for mount namespaces"
for tool in Xvfb openbox xdotool unshare mount ${e2e_tools:-}; do command -v "$tool" >/dev/null || skip "needs $tool"; done

passed=0 failed=0
check() { # check NAME CONDITION...
  local name=$1; shift
  if "$@"; then passed=$((passed + 1)); echo "ok: $name"; else failed=$((failed + 1)); echo "FAILED: $name"; fi
}

# The X server chooses a free display itself.
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb-lib.sh"
start_xvfb "${IZPIT_E2E_SCREEN:-1280x1024}x24" || { echo "FAILED: Xvfb did not start"; exit 1; }
xvfb=$XVFB_PID
trap 'kill $xvfb 2>/dev/null' EXIT
openbox >/dev/null 2>&1 &
sleep 1
export XDG_RUNTIME_DIR=$(mktemp -d)

# run_on KIND SCRIPT: runs SCRIPT with the drive mounted at $drive and the current folder on it.
run_on() {
  local kind=$1 script=$2 mountpoint
  mountpoint=$(mktemp -d /mnt/izpit-e2e-XXXXXX)
  local source
  source=$(mktemp -d "$work/drive-XXXXXX")
  unshare -m --propagation private bash -c "
    set -u
    if [ $kind = fixed ]; then mount --bind '$source' '$mountpoint'; else mount -t tmpfs tmpfs '$mountpoint'; fi
    cd '$mountpoint' && mkdir -p TEST
    drive='$mountpoint' izpit='$izpit' cfg='$cfg' description='$description'
    $script
    status=\$?
    cd /
    umount '$mountpoint'
    exit \$status"
  local status=$?
  rm -rf "$source"
  rmdir "$mountpoint"
  return $status
}

# Helpers inside the namespace: wait for a window, answer a box, wait for the program to end. A window
# is waited for up to 30 s: the sanitizer build, started while other tests load the machine, can take
# more than 15 s to show its first box; the wait only lasts that long when something is wrong.
helpers='
window() { timeout 30 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
press_enter() { sleep 0.5; xdotool windowactivate --sync "$1" 2>/dev/null; sleep 0.2; xdotool key Return; }
ended() { for i in $(seq 1 50); do kill -0 "$1" 2>/dev/null || { wait "$1" 2>/dev/null; return 0; }; sleep 0.2; done; kill -9 "$1"; wait "$1" 2>/dev/null; return 1; }
refused() { # refused: a box "Квизор", Enter, the program ends, no marker
  "$izpit" & local app=$!
  local box; box=$(window "^Квизор$")
  [ -n "$box" ] || { kill -9 $app; wait $app 2>/dev/null; echo "no box"; return 1; }
  press_enter "$box"
  ended $app || { echo "did not end"; return 1; }
  [ ! -e TEST/QV_TAKE3.0AS ] || { echo "marker left"; return 1; }
}
'

