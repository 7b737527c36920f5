#!/usr/bin/env bash
# A newcomer's first hour: the README's commands on a clean Debian 12 made with debootstrap (minbase),
# with an empty environment (no locale, no display), from a copy of this tree. scripts/run.sh must
# install what it needs, build, and leave its screenshot; then scripts/test.sh, with the checks of the
# command line and a few end-to-end checks (CLEAN_TESTS, a ctest -R pattern). A missing install step
# fails here. Prints the count and the time of each step's installs. Needs root; the base system and
# the downloaded packages are cached as for scripts/check-chroot.sh. Screenshot: build/clean-system.png
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
skip() { echo "SKIPPED: the README's commands on a clean Debian 12: $*"; exit 0; }
[ "$(id -u)" -eq 0 ] || skip "this needs root (debootstrap, chroot, mounts)"
for tool in debootstrap unshare chroot git; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
. "$here/scripts/chroot-lib.sh"
tests=${CLEAN_TESTS:-'^(command_line_izpit|no_display_|e2e_empty_environment|e2e_start_guards)'}

# In a mount namespace of its own, as scripts/check-chroot.sh: the work folder is removed only once
# its mounts have gone with the namespace. It lies beside the cache, on a disk.
if [ -z "${IZPIT_CLEAN_WORK:-}" ]; then
  mkdir -p "$cache"
  work=$(mktemp -d "$cache/clean-system-XXXXXX")
  status=0
  unshare -m --propagation private env IZPIT_CLEAN_WORK="$work" CLEAN_TESTS="$tests" "$0" || status=$?
  rm -rf --one-file-system "$work"
  exit "$status"
fi
work=$IZPIT_CLEAN_WORK
step() { echo "== $* ($(date -u +%H:%M:%S))"; }

step "a clean Debian 12 (minbase)"
root=$work/root
mkdir "$root"
unpack_clean_system "$root" "$work/debootstrap.log" ||
  { tail -n 20 "$work/debootstrap.log"; skip "debootstrap could not make $suite"; }
# The chroot's root is a mount of its own, as a system's root is: the current drive of the commands.
mount --bind "$root" "$root"
mount_system "$root"

# The tree as a clone has it: the files git knows, with their changes in the working tree.
clone=/home/newcomer/izpit
mkdir -p "$root$clone"
(cd "$here" && git ls-files -z --cached --others --exclude-standard | xargs -0 cp --parents -t "$root$clone" 2>/dev/null) ||
  { echo "check-clean-system.sh: cannot copy the tree" >&2; exit 1; }
# What a newcomer's shell has, and nothing else: no locale, no display.
newcomer() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root bash -c "cd $clone && $*"; }

step "scripts/run.sh"
started=$SECONDS
newcomer scripts/run.sh
mkdir -p "$here/build"
cp "$root$clone/build/screenshot.png" "$here/build/clean-system.png"
echo "scripts/run.sh: $((SECONDS - started)) s; screenshot build/clean-system.png"

step "scripts/test.sh -R '$tests'"
started=$SECONDS
newcomer "scripts/test.sh -R '$tests'"
echo "scripts/test.sh: $((SECONDS - started)) s"
