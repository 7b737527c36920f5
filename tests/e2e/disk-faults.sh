#!/usr/bin/env bash
# Real faults of the drive: a small ext4 file system on a loop device, mounted in a private mount
# namespace, is the drive. The fault tests run the program's core with its real file system there
# (full disk at registration, at exit and at the time-out end; a read-only folder; a folder in the
# way; kills at random moments), then the configuration tool writes onto the full disk.
# Usage: disk-faults.sh FAULT_TESTS IZPIT_CFG SHIPPED_DESCRIPTION WORK_FOLDER
set -uo pipefail
tests=$1 cfg=$2 description=$3 work=$4
skip() { echo "SKIPPED: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "needs root for loop devices and mount namespaces"
for tool in unshare mount losetup mkfs.ext4; do command -v "$tool" >/dev/null || skip "needs $tool"; done
losetup -f >/dev/null 2>&1 || skip "no free loop device on this machine"

image=$(mktemp "$work/fault-drive-XXXXXX.img")
mountpoint=$(mktemp -d /mnt/izpit-faults-XXXXXX)
trap 'rm -f "$image"; rmdir "$mountpoint" 2>/dev/null' EXIT
truncate -s 8M "$image"
mkfs.ext4 -q -F -m 0 -b 1024 -N 256 -O ^has_journal "$image" || skip "mkfs.ext4 failed"

unshare -m --propagation private bash -c '
  set -u
  image=$1 mountpoint=$2 tests=$3 cfg=$4 description=$5
  mount -o loop "$image" "$mountpoint" || { echo "SKIPPED: the loop device cannot be mounted"; exit 77; }
  status=0
  IZPIT_FAULT_DRIVE=$mountpoint "$tests" --gtest_brief=0 || status=1

  # The configuration tool onto a full disk: non-zero exit, the reason, and the good file unchanged.
  mkdir -p "$mountpoint/tool/TEST"
  good=$mountpoint/tool/TEST/QV_TAKE3.CFG
  "$cfg" write "$description" "$good" || { echo "FAILED: izpit-cfg write on free space"; status=1; }
  reference=/tmp/izpit-good-$$.cfg
  cp "$good" "$reference"
  dd if=/dev/zero of="$mountpoint/filler" bs=64k 2>/dev/null; dd if=/dev/zero of="$mountpoint/filler2" bs=1k 2>/dev/null
  dd if=/dev/zero of="$mountpoint/filler3" bs=1 2>/dev/null; sync
  sed "s/^setting.1 = .*/setting.1 = 0/" "$description" > /tmp/izpit-other-$$.txt
  if "$cfg" write /tmp/izpit-other-$$.txt "$good" 2>/tmp/izpit-err-$$; then
    echo "FAILED: izpit-cfg write onto a full disk exited 0"; status=1
  elif ! grep -q "няма свободно място" /tmp/izpit-err-$$; then
    echo "FAILED: izpit-cfg gave no reason: $(cat /tmp/izpit-err-$$)"; status=1
  elif ! cmp -s "$good" "$reference"; then
    echo "FAILED: the good configuration was changed"; status=1
  elif ls "$mountpoint/tool/TEST" | grep -q "~izpit"; then
    echo "FAILED: a temporary file was left"; status=1
  else
    echo "ok: izpit-cfg onto a full disk refuses and keeps the good file ($(cat /tmp/izpit-err-$$))"
  fi
  rm -f "$reference" /tmp/izpit-other-$$.txt /tmp/izpit-err-$$
  umount "$mountpoint"
  exit $status' faults "$image" "$mountpoint" "$tests" "$cfg" "$description"
