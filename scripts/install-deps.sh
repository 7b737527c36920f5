#!/usr/bin/env bash
# Installs the Debian packages of the named sets, when they are missing: install-deps.sh SET...
#   run      building the programs and running the pupil's program (scripts/run.sh)
#   screen   a virtual screen with a window manager and screenshots, for a machine without a display
#   test     run and screen, and what the tests need: the test libraries, the screen reader and its speech, the
#            accessibility bus, the X tools the end-to-end checks drive the programs with (scripts/test.sh)
#   pg       a PostgreSQL server for the results store's tests (scripts/pg-cluster.sh)
#   package  building and checking the Debian package: debian/control's build dependencies with
#            build-essential, lintian, the desktop and AppStream checks, debootstrap (scripts/package.sh)
#   fuzz     the libFuzzer targets (scripts/fuzz.sh)
#   windows  the Windows build and its tests under Wine (scripts/build-windows.sh), with an entry for
#            Debian's source packages, which it builds from
# Without a set: every set but windows. Prints how many packages it installed and how long it took.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

run=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-charts-dev libqt6opengl6-dev qt6-l10n-tools
  libgl-dev libxkbcommon-dev libyaml-cpp-dev libfontconfig-dev libxlsxwriter-dev libpq-dev
  qt6-qpa-plugins libqt6sql6-sqlite qt6-translations-l10n fonts-liberation2 fonts-dejavu-core
)
screen=(xvfb openbox x11-utils imagemagick)
test=(
  "${run[@]}" "${screen[@]}"
  googletest libgtest-dev libgmock-dev libbenchmark-dev python3
  xdotool xclip dbus-daemon at-spi2-core python3-pyatspi orca speech-dispatcher speech-dispatcher-audio-plugins
  python3-openpyxl poppler-utils e2fsprogs
)
pg=(postgresql libqt6sql6-psql)
package=(
  build-essential dpkg-dev debhelper fakeroot lintian appstream desktop-file-utils man-db shared-mime-info
  libglib2.0-bin debootstrap git "${screen[@]}"
)
fuzz=(clang libclang-rt-14-dev "${run[@]}")
windows=(
  g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine64 wine tcl dpkg-dev cmake ninja-build
  qt6-base-dev qt6-translations-l10n xdotool "${screen[@]}"
)

[ $# -gt 0 ] || set -- run test pg package fuzz
packages=() need_build_deps="" need_sources=""
for set in "$@"; do
  case $set in
  run) packages+=("${run[@]}") ;;
  screen) packages+=("${screen[@]}") ;;
  test) packages+=("${test[@]}") ;;
  pg) packages+=("${pg[@]}") ;;
  package) packages+=("${package[@]}") need_build_deps=yes ;;
  fuzz) packages+=("${fuzz[@]}") ;;
  windows)
    packages+=("${windows[@]}")
    # The source packages: an entry of type deb-src beside each of the system's deb entries.
    [ -n "$(apt-cache showsrc qt6-base 2>/dev/null | head -n 1)" ] ||
      need_sources=/etc/apt/sources.list.d/izpit-deb-src.sources
    ;;
  *) echo "install-deps.sh: no set \"$set\" (run, screen, test, pg, package, fuzz, windows)" >&2; exit 2 ;;
  esac
done
# The package's build dependencies, as debian/control names them (apt reads the control file itself).
if [ -n "$need_build_deps" ] && ! (cd "$here" && dpkg-checkbuilddeps >/dev/null 2>&1); then
  need_build_deps=missing
fi

missing=()
for p in $(printf '%s\n' "${packages[@]}" | sort -u); do
  [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && [ -z "$need_sources" ] && [ "$need_build_deps" != missing ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null; then sudo="sudo"; else
    echo "These packages are missing and installing them needs root: ${missing[*]}" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
apt_get() { $sudo apt-get -o DPkg::Lock::Timeout=900 "$@"; }
installed() { dpkg-query -W -f='${Status}\n' 2>/dev/null | grep -c " installed$" || true; }
before=$(installed) started=$SECONDS
if [ -n "$need_sources" ]; then
  echo "Adding the source entries: $need_sources"
  sed -n 's/^Types: deb$/Types: deb-src/; /^\(Types\|URIs\|Suites\|Components\|Signed-By\):/p; /^$/p' \
    /etc/apt/sources.list.d/debian.sources | $sudo tee "$need_sources" >/dev/null
fi
apt_get update -qq
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing ($*): ${missing[*]}"
  apt_get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
if [ "$need_build_deps" = missing ]; then
  echo "Installing the build dependencies of debian/control"
  apt_get build-dep -y -qq --no-install-recommends "$here" >/dev/null
fi
echo "install-deps.sh $*: $(($(installed) - before)) packages installed in $((SECONDS - started)) s"
