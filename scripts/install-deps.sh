#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the run helpers need, when they are missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libxkbcommon-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth xdotool openbox imagemagick x11-utils
  fonts-liberation2 fonts-dejavu-core
  help2man dpkg-dev file lintian appstream desktop-file-utils man-db qt6-translations-l10n
  xclip dbus-daemon at-spi2-core python3-pyatspi orca speech-dispatcher speech-dispatcher-audio-plugins
  libqt6sql6-sqlite libxlsxwriter-dev python3-openpyxl poppler-utils
  libqt6sql6-psql libpq-dev postgresql
  libyaml-cpp-dev qt6-svg-dev libfontconfig-dev
  qt6-charts-dev libqt6opengl6-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null; then sudo="sudo"; else
    echo "These packages are missing and installing them needs root: ${missing[*]}" >&2
    exit 1
  fi
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
