#!/usr/bin/env bash
# Builds the Debian package from the source package in debian/ with dpkg-buildpackage: a copy of the
# tree (without build output) in build/package/, so that nothing is written beside the checkout.
# Installs what is missing first (the set "package" of scripts/install-deps.sh: debian/control's build
# dependencies and build-essential). Prints the path of the .changes file last; the .deb lies beside it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh" package >&2
version=$(dpkg-parsechangelog -l "$here/debian/changelog" -S Version)
upstream=${version%-*}
work=$here/build/package
tree=$work/izpit-$upstream
rm -rf "$work"
mkdir -p "$tree"
# The files git knows, with their changes in the working tree, as a source package holds them.
(cd "$here" && git ls-files -z --cached --others --exclude-standard | xargs -0 cp --parents -t "$tree" 2>/dev/null) ||
  { echo "package.sh: cannot copy the tree" >&2; exit 1; }
find "$tree" -depth -type d -empty -delete
# Its own message whatever failed: the build's log may not have been begun.
(cd "$tree" && dpkg-checkbuilddeps && dpkg-buildpackage -us -uc -b >"$work/build.log" 2>&1) || {
  [ ! -f "$work/build.log" ] || tail -n 40 "$work/build.log" >&2 || true
  echo "package.sh: the package was not built (dpkg-checkbuilddeps or dpkg-buildpackage failed; log: $work/build.log)" >&2
  exit 1
}
arch=$(dpkg --print-architecture)
cp "$work/izpit_${version}_${arch}.deb" "$here/build/"
echo "$here/build/izpit_${version}_${arch}.deb"
echo "$work/izpit_${version}_${arch}.changes"
