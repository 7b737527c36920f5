#!/usr/bin/env bash
# Builds the Debian package and checks it as a school's machine would get it: lintian, the desktop entry
# and the AppStream metainfo, `cmake --install` into a prefix of its own, then (as root) dpkg -i, the
# installed commands and manual pages, a start of the installed program under Xvfb on a drive of its own
# up to the main window, and dpkg -r leaving nothing behind. Screenshot: build/package-check.png
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
deb=$("$here/scripts/package.sh" | tail -n 1)
version=$(dpkg-deb -f "$deb" Version)
upstream=${version%-*}
work=$(mktemp -d)
mountpoint=""
trap 'rm -rf "$work"; [ -z "$mountpoint" ] || rmdir "$mountpoint"' EXIT
step() { echo "== $*"; }

step "lintian"
lintian --fail-on error,warning "$deb"

step "desktop entry and AppStream metainfo"
dpkg-deb -x "$deb" "$work/unpacked"
desktop-file-validate "$work"/unpacked/usr/share/applications/*.desktop
appstreamcli validate --no-net "$work"/unpacked/usr/share/metainfo/*.metainfo.xml

step "no path of the source or build tree in the package"
if grep -rlF "$here" "$work/unpacked"; then echo "these files name $here" >&2; exit 1; fi

step "cmake --install into a prefix of its own"
cmake --install "$here/build/package" --prefix "$work/prefix" >/dev/null
for f in bin/izpit bin/izpit-cfg bin/izpit-make-stick bin/izpit-pack bin/izpit-results share/izpit/QV_TAKE3.txt \
  share/izpit/QV_TAKE3/QV_TAKE3.yaml share/man/man1/izpit.1.gz share/man/man1/izpit-pack.1.gz \
  share/doc/izpit/copyright; do
  [ -e "$work/prefix/$f" ] || { echo "cmake --install left out $f" >&2; exit 1; }
done
mkdir "$work/folder"
"$work/prefix/bin/izpit-make-stick" "$work/folder" >/dev/null 2>&1 # finds its programs and data in the prefix
cmp -s "$work/prefix/bin/izpit" "$work/folder/izpit"

if [ "$(id -u)" -ne 0 ]; then
  echo "Not root: the package was built and checked, but not installed." >&2
  exit 0
fi
if dpkg-query -W -f='${Status}' izpit 2>/dev/null | grep -q "installed"; then
  echo "The package izpit is installed already; remove it before checking the new one." >&2
  exit 1
fi

# What the file system holds outside the caches that triggers refresh (man-db, icon and desktop caches).
snapshot() {
  find /usr /etc /opt /var/lib/dpkg/info -xdev \
    -not -path '/usr/share/icons/hicolor/icon-theme.cache' -not -path '/usr/share/applications/mimeinfo.cache' \
    2>/dev/null | sort
}
snapshot >"$work/before"

step "dpkg -i"
dpkg -i "$deb"

step "the installed commands and their manual pages"
first=$(/usr/bin/izpit-cfg --version | head -n 1)
[ "$first" = "izpit-cfg (Izpit) $upstream" ] || { echo "izpit-cfg --version says: $first" >&2; exit 1; }
echo "$first"
for installed in "$work"/unpacked/usr/bin/*; do
  command=$(basename "$installed")
  "/usr/bin/$command" --help >/dev/null
  page=$(man -w "$command")
  [[ $page == /usr/share/man/man1/$command.1.gz ]] || { echo "no manual page for $command: $page" >&2; exit 1; }
done

step "the installed program on a drive of its own reaches its main window"
mountpoint=$(mktemp -d /mnt/izpit-package-XXXXXX)
mkdir "$work/drive"
shot=$here/build/package-check.png
unshare -m --propagation private bash -c "
  set -e
  mount --bind '$work/drive' '$mountpoint'
  cd '$mountpoint'
  /usr/bin/izpit-make-stick . >/dev/null
  IZPIT_SHOT_WINDOW=Версия IZPIT_SHOT_DELAY=2 '$here/scripts/xvfb-shot.sh' /usr/bin/izpit 1280x1024 '$shot'
  cd /
  umount -l '$mountpoint' # lazily: the virtual screen's window manager may still hold it a moment"
echo "main window reached; screenshot $shot"
[ "$(ls "$work/drive/TEST")" = "QV_TAKE3.CFG" ] || { ls -l "$work/drive/TEST"; exit 1; }

step "dpkg -r leaves nothing behind"
dpkg -r izpit
if dpkg-query -W -f='${Status}\n' izpit 2>/dev/null | grep -qv "not-installed"; then
  echo "dpkg still knows izpit: $(dpkg-query -W -f='${Status}' izpit)" >&2
  exit 1
fi
snapshot >"$work/after"
if ! diff "$work/before" "$work/after"; then
  echo "dpkg -r left the file system changed (< gone, > left behind)" >&2
  exit 1
fi
echo "package $deb checked"
