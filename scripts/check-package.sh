#!/usr/bin/env bash
# Builds the Debian package with dpkg-buildpackage and checks it as a school's machine gets it: lintian
# on the .changes, the desktop entry, the MIME type and the AppStream metainfo, `cmake --install` into a
# prefix of its own; then (as root) on a clean Debian 12 made with debootstrap: the previous release
# installed and a configuration written with it, the upgrade to this one, the configuration still
# accepted, the installed commands, a test file and the shipped test opened by the installed izpit under
# Xvfb on a drive of its own, and the purge leaving the system as it was.
# Screenshots: build/package-upgrade.png, build/package-test-file.png, build/package-double-click.png
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
mapfile -t built < <("$here/scripts/package.sh")
deb=${built[0]} changes=${built[1]}
version=$(dpkg-deb -f "$deb" Version)
upstream=${version%-*}
work=$(mktemp -d /tmp/pkg-check-XXXXXX)
trap 'rm -rf "$work"' EXIT
step() { echo "== $*"; }

step "lintian on $(basename "$changes")"
lintian --fail-on error,warning --info "$changes"

step "desktop entry, MIME type and AppStream metainfo"
dpkg-deb -x "$deb" "$work/unpacked"
desktop-file-validate "$work"/unpacked/usr/share/applications/*.desktop
appstreamcli validate --no-net "$work"/unpacked/usr/share/metainfo/*.metainfo.xml
mkdir -p "$work/mime/packages"
cp "$work"/unpacked/usr/share/mime/packages/*.xml "$work/mime/packages/"
XDG_DATA_DIRS=$work:/usr/share update-mime-database "$work/mime" 2>&1 | { ! grep .; } # any word is a fault
[ -f "$work/mime/application/x-izpit-test.xml" ] || { echo "the MIME type is not defined" >&2; exit 1; }
grep -q '^Exec=izpit %f$' "$work"/unpacked/usr/share/applications/*.desktop
for page in izpit izpit-cfg izpit-make-stick izpit-pack izpit-results izpit-teacher; do
  for dir in man1 bg/man1; do
    [ -f "$work/unpacked/usr/share/man/$dir/$page.1.gz" ] || { echo "no manual page $dir/$page" >&2; exit 1; }
  done
done
[ -f "$work/unpacked/usr/share/doc/izpit/README.md.gz" ] || { echo "README.md is not compressed" >&2; exit 1; }
[ -f "$work/unpacked/usr/share/doc/izpit/docs/teacher-guide.md.gz" ] ||
  { echo "the teacher's guide is not in the package" >&2; exit 1; }

step "no path of the source or build tree in the package"
if grep -rlF "$here" "$work/unpacked"; then echo "these files name $here" >&2; exit 1; fi

step "cmake --install into a prefix of its own"
cmake --install "$here/build/package/izpit-$upstream/obj-$(dpkg-architecture -qDEB_HOST_GNU_TYPE)" \
  --prefix "$work/prefix" >/dev/null
for f in bin/izpit bin/izpit-cfg bin/izpit-make-stick bin/izpit-pack bin/izpit-results share/izpit/QV_TAKE3.txt \
  share/izpit/QV_TAKE3/QV_TAKE3.yaml share/man/man1/izpit.1.gz share/man/bg/man1/izpit-pack.1.gz \
  share/doc/izpit/README.md share/doc/izpit/docs/teacher-guide.md share/mime/packages/izpit.xml \
  share/man/bg/man1/izpit-teacher.1.gz; do
  [ -e "$work/prefix/$f" ] || { echo "cmake --install left out $f" >&2; exit 1; }
done
mkdir "$work/folder"
"$work/prefix/bin/izpit-make-stick" --no-windows "$work/folder" >/dev/null # finds its programs in the prefix
# A stick carries the test file and its configuration, no program of its own.
[ -s "$work/folder/QV_TAKE3.izpit" ] && [ -s "$work/folder/TEST/QV_TAKE3.CFG" ] ||
  { ls -R "$work/folder" >&2; echo "izpit-make-stick from the prefix did not write the test and its configuration" >&2; exit 1; }

exec "$here/scripts/check-chroot.sh" "$deb"
