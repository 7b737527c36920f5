#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the run helpers need, when they are missing.
# "install-deps.sh windows": what the Windows build and its tests under Wine need instead
# (scripts/build-windows.sh), with an entry for Debian's source packages, which it builds from.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libxkbcommon-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth xdotool openbox imagemagick x11-utils
  fonts-liberation2 fonts-dejavu-core
  dpkg-dev debhelper file lintian appstream desktop-file-utils man-db qt6-translations-l10n qt6-l10n-tools
  shared-mime-info qt6-qpa-plugins debootstrap
  xclip dbus-daemon at-spi2-core python3-pyatspi orca speech-dispatcher speech-dispatcher-audio-plugins
  libqt6sql6-sqlite libxlsxwriter-dev python3-openpyxl poppler-utils
  libqt6sql6-psql libpq-dev postgresql
  libyaml-cpp-dev qt6-svg-dev libfontconfig-dev
  qt6-charts-dev libqt6opengl6-dev
)

if [ "${1:-}" = windows ]; then
  packages=(g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine64 wine tcl dpkg-dev cmake ninja-build
            qt6-base-dev qt6-translations-l10n xvfb openbox xdotool imagemagick)
fi

# The source packages: an entry of type deb-src beside each of the system's deb entries.
need_sources=""
if [ "${1:-}" = windows ] && [ -z "$(apt-cache showsrc qt6-base 2>/dev/null | head -n 1)" ]; then
  need_sources=/etc/apt/sources.list.d/izpit-deb-src.sources
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && [ -z "$need_sources" ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null; then sudo="sudo"; else
    echo "These packages are missing and installing them needs root: ${missing[*]}" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
if [ -n "$need_sources" ]; then
  echo "Adding the source entries: $need_sources"
  sed -n 's/^Types: deb$/Types: deb-src/; /^\(Types\|URIs\|Suites\|Components\|Signed-By\):/p; /^$/p' \
    /etc/apt/sources.list.d/debian.sources | $sudo tee "$need_sources" >/dev/null
fi
$sudo apt-get -o DPkg::Lock::Timeout=900 update -qq
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
$sudo apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
