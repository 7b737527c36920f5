# Shared by the end-to-end scripts: a virtual screen with a window manager, a check counter, and
# run_on, which runs a script with the current folder on a drive of its own in a private mount
# namespace. Sourced after izpit, cfg, description and work are set (and e2e_tools, the tools a script
# needs beyond the common ones); skips the script when not root or when a tool is missing.
skip() { echo "SKIPPED: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "needs root for mount namespaces"
for tool in Xvfb openbox xdotool xprop unshare mount ${e2e_tools:-}; do command -v "$tool" >/dev/null || skip "needs $tool"; done

# The checks read window names, results and speech as UTF-8, whatever locale they were started with.
export LC_ALL=C.UTF-8
# A window that does not appear leaves its screenshot beside the other work files.
export IZPIT_FAILURE_SHOTS=$work

# The fixed disk of a check: a folder of the work folder bound onto the drive where the work folder
# lies on a disk; where it lies in memory (a checkout on a tmpfs, which the program rightly takes for
# a RAM disk), a small ext4 image on a loop device.
case $(findmnt -n -o FSTYPE -T "$work") in
tmpfs | ramfs)
  fixed_disk=image
  for tool in losetup mkfs.ext4; do
    command -v "$tool" >/dev/null || skip "no fixed disk can be made: $work is in memory and $tool is missing"
  done
  losetup -f >/dev/null 2>&1 || skip "no fixed disk can be made: $work is in memory and no loop device is free"
  ;;
*) fixed_disk=bind ;;
esac

passed=0 failed=0
check() { # check NAME CONDITION...
  local name=$1; shift
  if "$@"; then passed=$((passed + 1)); echo "ok: $name"; else failed=$((failed + 1)); echo "FAILED: $name"; fi
}

# The X server chooses a free display itself.
xvfb_lib=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../scripts" && pwd)/xvfb-lib.sh
. "$xvfb_lib"
start_screen "${IZPIT_E2E_SCREEN:-1280x1024}x24" || { echo "FAILED: no virtual screen with its window manager"; exit 1; }
xvfb=$XVFB_PID
trap 'kill $xvfb 2>/dev/null' EXIT
export XDG_RUNTIME_DIR=$(mktemp -d)

# run_on KIND SCRIPT: runs SCRIPT with the drive (KIND fixed or ram) mounted at $drive and the current
# folder on it; SCRIPT has the window helpers of scripts/xvfb-lib.sh.
run_on() {
  local kind=$1 script=$2 mountpoint source mount_drive
  mountpoint=$(mktemp -d /mnt/izpit-e2e-XXXXXX)
  if [ "$kind" = ram ]; then
    source=""
    mount_drive="mount -t tmpfs tmpfs '$mountpoint'"
  elif [ "$fixed_disk" = bind ]; then
    source=$(mktemp -d "$work/drive-XXXXXX")
    mount_drive="mount --bind '$source' '$mountpoint'"
  else
    source=$(mktemp "$work/drive-XXXXXX.img")
    truncate -s 512M "$source" && mkfs.ext4 -q -F "$source" || { rm -f "$source"; rmdir "$mountpoint"; echo "mkfs.ext4 failed"; return 1; }
    mount_drive="mount -o loop '$source' '$mountpoint'"
  fi
  unshare -m --propagation private bash -c "
    set -u
    . '$xvfb_lib'
    $mount_drive || { echo 'the drive could not be mounted'; exit 1; }
    cd '$mountpoint' && mkdir -p TEST
    drive='$mountpoint' izpit='$izpit' cfg='$cfg' description='$description'
    $script
    status=\$?
    cd /
    umount '$mountpoint'
    exit \$status"
  local status=$?
  [ -z "$source" ] || rm -rf "$source"
  rmdir "$mountpoint"
  return $status
}

# Helpers inside the namespace: wait for a window (window PATTERN [PID]: until it is shown or the
# program PID ends), answer a box, wait for the program to end.
helpers='
window() { find_window "$1" "${2:-}"; }
press_enter() { sleep 0.5; xdotool windowactivate --sync "$1" 2>/dev/null; sleep 0.2; xdotool key Return; }
ended() { for i in $(seq 1 150); do kill -0 "$1" 2>/dev/null || { wait "$1" 2>/dev/null; return 0; }; sleep 0.2; done; kill -9 "$1"; wait "$1" 2>/dev/null; return 1; }
refused() { # refused: a box "Квизор", Enter, the program ends, no marker
  "$izpit" & local app=$!
  local box; box=$(window "^Квизор$" $app)
  [ -n "$box" ] || { kill -9 $app; wait $app 2>/dev/null; echo "no box"; return 1; }
  press_enter "$box"
  ended $app || { echo "did not end"; return 1; }
  [ ! -e TEST/QV_TAKE3.0AS ] || { echo "marker left"; return 1; }
}
'
