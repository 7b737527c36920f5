#!/usr/bin/env bash
# Builds the Debian package build/izpit_<version>-1_<arch>.deb with CPack, with Debian's hardening flags
# and the changelog's date as the build date (manual pages, archive times).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
build=$here/build/package
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$here/packaging/changelog" -S Timestamp)
export SOURCE_DATE_EPOCH
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
"$here/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DIZPIT_BUILD_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr \
  "-DCMAKE_CXX_FLAGS=$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  "-DCMAKE_EXE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)"
rm -rf "$build/cpack"
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(find "$build/cpack" -maxdepth 1 -name 'izpit_*.deb')
cp "$deb" "$here/build/"
echo "$here/build/$(basename "$deb")"
