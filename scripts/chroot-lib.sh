# Sourced by the checks that run on a clean Debian 12 (scripts/check-chroot.sh,
# scripts/check-clean-system.sh); needs root. cache is the folder of what is kept between runs
# (IZPIT_CHROOT_CACHE, /var/cache/izpit-chroot): the base system made once with debootstrap and the
# downloaded packages.
cache=${IZPIT_CHROOT_CACHE:-/var/cache/izpit-chroot}
suite=bookworm

# The machine's own package source for the suite and its security updates.
chroot_mirror() {
  apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 'Identifier: Packages' | awk -v s="$1" '$2 == s { print $1; exit }'
}

# unpack_clean_system ROOT LOG: a clean Debian 12 minbase in the empty folder ROOT, its package sources
# the machine's own; debootstrap runs once, into the cache. Fails when debootstrap cannot make it.
unpack_clean_system() {
  local root=$1 log=$2 mirror security base
  mirror=$(chroot_mirror "$suite")
  security=$(chroot_mirror "$suite-security")
  [ -n "$mirror" ] || { echo "no $suite package source is configured on this machine" >"$log"; return 1; }
  mkdir -p "$cache/archives/partial"
  base=$cache/$suite-minbase.tar.gz
  if [ ! -f "$base" ]; then
    debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$log" 2>&1 || return 1
    tar -C "$root" -czf "$base.part" . && mv "$base.part" "$base"
    rm -rf --one-file-system "${root:?}"/*
  fi
  tar -C "$root" -xzf "$base"
  {
    echo "deb $mirror $suite main"
    echo "deb $mirror $suite-updates main"
    [ -z "$security" ] || echo "deb $security $suite-security main"
  } >"$root/etc/apt/sources.list"
  cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
}

# mount_system ROOT: the kernel's file systems, the machine's devices and X sockets, and the cache of
# downloaded packages in ROOT. Call in a mount namespace of its own: the mounts vanish with it.
mount_system() {
  local root=$1
  mount -t proc proc "$root/proc"
  mount --bind /dev "$root/dev"
  mount --bind /dev/pts "$root/dev/pts"
  mount --bind "$cache/archives" "$root/var/cache/apt/archives" # the downloaded packages are kept
  mkdir -p "$root/tmp/.X11-unix"
  mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
}
