#!/usr/bin/env bash
# The package on a clean Debian 12 made with debootstrap from this machine's own package source: the
# previous release installed and a configuration written with its izpit-cfg; the upgrade to this
# release; the configuration still accepted and the installed izpit reaching its main window with it;
# the installed commands; a teacher's test packed with the installed izpit-pack and opened by the
# installed izpit from its test file on a drive of its own, and opened again as a double click in a file
# manager opens it (the default program of its MIME type); the purge leaving the system as it was.
# Usage: check-chroot.sh NEW.deb [OLD.deb]. Without OLD.deb the previous release is built from the
# commit that last had it (git history needed). The base system and the previous package are cached
# in /var/cache/izpit-chroot (IZPIT_CHROOT_CACHE), so a second run is fast.
# Screenshots: build/package-upgrade.png, build/package-test-file.png
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
deb=$(readlink -f "$1")
old=${2:-}
skip() { echo "SKIPPED: the package was not installed on a clean Debian 12: $*"; exit 0; }
[ "$(id -u)" -eq 0 ] || skip "this needs root (debootstrap, chroot, mounts)"
for tool in debootstrap unshare chroot Xvfb openbox xprop import; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
. "$here/scripts/chroot-lib.sh"
previous=1.36-1 # the release before this one, as a school has it installed

# Everything below runs in a mount namespace of its own: its mounts (the system's /dev among them)
# vanish with it, and only then is the work folder removed, never while anything is mounted in it.
if [ -z "${IZPIT_CHROOT_WORK:-}" ]; then
  # Beside the cache, on a disk: the test's drive in the chroot must not be a RAM disk (a tmpfs /tmp).
  mkdir -p "$cache"
  work=$(mktemp -d "$cache/pkg-chroot-XXXXXX")
  status=0
  unshare -m --propagation private env IZPIT_CHROOT_WORK="$work" "$0" "$deb" "$old" || status=$?
  rm -rf --one-file-system "$work"
  exit "$status"
fi
work=$IZPIT_CHROOT_WORK
step() { echo "== $*"; }
xvfb=""
trap '[ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true' EXIT

step "a clean Debian 12"
root=$work/root
mkdir "$root"
unpack_clean_system "$root" "$work/debootstrap.log" ||
  { tail -n 20 "$work/debootstrap.log"; skip "debootstrap could not make $suite"; }
mount_system "$root"
mkdir -p "$root/drive" "$root/stick"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"; }
# A step whose output matters only when it fails.
quiet() { "$@" >"$work/step.log" 2>&1 || { cat "$work/step.log"; return 1; }; }

# The previous release, built once from the last commit that had it.
if [ -z "$old" ]; then
  old=$cache/izpit_${previous}_$(dpkg --print-architecture).deb
  if [ ! -f "$old" ]; then
    # The commit before the changelog moved into debian/: its newest entry is the previous release.
    commit=$(git -C "$here" log --format=%H -n 1 --diff-filter=D -- packaging/changelog 2>/dev/null || true)
    [ -z "$commit" ] || commit=$(git -C "$here" rev-parse "$commit^")
    if [ -n "$commit" ]; then
      step "building the previous release $previous from $commit"
      mkdir "$work/previous"
      git -C "$here" archive "$commit" | tar -x -C "$work/previous"
      if "$work/previous/scripts/package.sh" >"$work/previous.log" 2>&1; then
        cp "$work/previous/build/izpit_${previous}_$(dpkg --print-architecture).deb" "$old"
      else
        tail -n 20 "$work/previous.log"
        old=""
      fi
    else
      old=""
    fi
  fi
fi

step "the packages the new release depends on"
cp "$deb" "$root/tmp/new.deb"
quiet in_root apt-get update
quiet in_root apt-get satisfy -y --no-install-recommends "$(dpkg-deb -f "$deb" Depends)"
# What every desktop has and a file manager's double click goes through: the MIME database, the
# index of which desktop entry opens which type (refreshed by a trigger when a package installs an
# entry), and the library call that opens a file with its type's default program.
quiet in_root apt-get install -y --no-install-recommends shared-mime-info desktop-file-utils libglib2.0-bin

# What the file system holds, apart from the caches that package triggers refresh.
snapshot() {
  (cd "$root" && find usr etc opt var/lib/dpkg/info -xdev \
    -not -path 'usr/share/mime/*' -not -path 'usr/share/icons/hicolor/icon-theme.cache' \
    -not -path 'usr/share/applications/mimeinfo.cache' -not -path 'etc/ld.so.cache' 2>/dev/null | sort)
}
snapshot >"$work/before"

# A drive of its own: the folder bound onto itself is a mount, the fixed disk of the test.
mount --bind "$root/drive" "$root/drive"
mkdir -p "$root/drive/TEST"
chmod 1777 "$root/drive/TEST"

if [ -n "$old" ]; then
  step "the previous release $previous, and a configuration written with it"
  cp "$old" "$root/tmp/old.deb"
  quiet in_root dpkg -i /tmp/old.deb
  in_root izpit-cfg write /usr/share/izpit/QV_TAKE3.txt /drive/TEST/QV_TAKE3.CFG
  [ "$(in_root dpkg-query -W -f='${Version}' izpit)" = "$previous" ]
else
  echo "SKIPPED: the upgrade from $previous: no previous package and no git history to build it from"
fi

step "dpkg -i (the upgrade to $(dpkg-deb -f "$deb" Version))"
quiet in_root dpkg -i /tmp/new.deb
[ -n "$old" ] || in_root izpit-cfg write /usr/share/izpit/QV_TAKE3.txt /drive/TEST/QV_TAKE3.CFG
in_root izpit-cfg show /drive/TEST/QV_TAKE3.CFG QV_TAKE3 | grep -q "Програмата приема файла." ||
  { in_root izpit-cfg show /drive/TEST/QV_TAKE3.CFG QV_TAKE3 | tail -n 5; echo "the configuration is refused" >&2; exit 1; }

step "the installed commands"
upstream=$(dpkg-deb -f "$deb" Version)
upstream=${upstream%-*}
for command in izpit izpit-cfg izpit-pack izpit-results izpit-make-stick izpit-teacher; do
  first=$(in_root "$command" --version 2>&1 | head -n 1)
  [ "$first" = "$command (Izpit) $upstream" ] || { echo "$command --version says: $first" >&2; exit 1; }
  in_root "$command" --help >/dev/null
done
in_root izpit --version | grep -qx "Configuration version: 1.36"
in_root izpit-make-stick --no-windows /stick >/dev/null
[ -f "$root/stick/QV_TAKE3.izpit" ] && [ -f "$root/stick/TEST/QV_TAKE3.CFG" ]

# The installed program on a virtual screen; the main window is found by its caption.
. "$here/scripts/xvfb-lib.sh"
start_screen 1280x1024x24
xvfb=$XVFB_PID
# Ends the pupil's programs started in the chroot, also those a launcher started and left running;
# the machine's other programs of the same name are not touched.
stop_programs_in_root() {
  local pid
  for pid in $(pgrep -x izpit || true); do
    [ "$(readlink "/proc/$pid/root" 2>/dev/null)" != "$root" ] || kill "$pid" 2>/dev/null || true
  done
}
window_then_shot() { # window_then_shot SHOT FOLDER COMMAND...: runs COMMAND in FOLDER, waits for the main window
  local shot=$1 folder=$2
  shift 2
  chroot "$root" env -i PATH=/usr/bin:/bin HOME=/root LANG=C.UTF-8 DISPLAY="$DISPLAY" \
    sh -c 'cd "$0" && exec "$@"' "$folder" "$@" >/dev/null 2>&1 &
  local app=$!
  local found
  found=$(find_window 'Версия' || true) # no program to wait on: a launcher ends at once
  sleep 1
  import -window root "$shot"
  kill "$app" 2>/dev/null || true # a launcher may have ended already
  stop_programs_in_root
  wait "$app" 2>/dev/null || true
  rm -f "$root/drive/TEST/QV_TAKE3.0AS"
  [ -n "$found" ] || { echo "no main window from: $*; screenshot $shot" >&2; return 1; }
}

step "the configuration of $previous opens the test of the new release"
window_then_shot "$here/build/package-upgrade.png" /drive izpit
echo "main window reached; screenshot build/package-upgrade.png"

step "a test file packed with the installed izpit-pack, opened by the installed izpit (its drive is the file's)"
in_root izpit-pack build /usr/share/izpit/QV_TAKE3 -o /drive/QV_TAKE3.izpit >/dev/null
window_then_shot "$here/build/package-test-file.png" / izpit /drive/QV_TAKE3.izpit
echo "main window reached; screenshot build/package-test-file.png"

step "the test file double-clicked: opened by its type's default program, the installed desktop entry"
opener=$(in_root gio mime application/x-izpit-test)
grep -q "^Default application for .*: bg.uchilishte.izpit.desktop$" <<<"$opener" ||
  { echo "$opener"; echo "the installed program does not open .izpit files" >&2; exit 1; }
window_then_shot "$here/build/package-double-click.png" / gio open /drive/QV_TAKE3.izpit
echo "main window reached; screenshot build/package-double-click.png"
rm -f "$root/drive/QV_TAKE3.izpit"

step "dpkg --purge leaves nothing behind"
quiet in_root dpkg --purge izpit
if in_root dpkg-query -W -f='${Status}\n' izpit 2>/dev/null | grep -qv "not-installed"; then
  echo "dpkg still knows izpit" >&2
  exit 1
fi
snapshot >"$work/after"
if ! diff "$work/before" "$work/after"; then
  echo "the purge left the file system changed (< gone, > left behind)" >&2
  exit 1
fi
echo "package $(basename "$deb") checked on a clean Debian 12"
