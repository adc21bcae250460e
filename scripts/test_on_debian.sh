#!/usr/bin/env bash
# Runs ./test.sh in a minimal Debian system of the given release, as a new
# user of that release would: as root, in a copy of this clone in /root.
#   scripts/test_on_debian.sh RELEASE    (e.g. trixie)
# The system is made once with debootstrap from Debian's archive, under
# $STLWIRE_DEBIAN_SYSTEMS/RELEASE (/var/tmp/stlwire-debian/RELEASE by
# default, outside the clone), and reused, brought up to date, after that.
# The clone's tracked files, as they stand, replace /root/stlwire there on
# each run. /proc, /sys and /dev (with /dev/pts and a /dev/shm of its own)
# are mounted for the run and unmounted at its end, whatever happens.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: scripts/test_on_debian.sh RELEASE" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "scripts/test_on_debian.sh runs as root (debootstrap, chroot, mounts)" >&2; exit 1; }
release=$1
clone=$(cd "$(dirname "$0")/.." && pwd)
systems=${STLWIRE_DEBIAN_SYSTEMS:-/var/tmp/stlwire-debian}
mkdir -p "$systems"
system=$(realpath "$systems")/$release
partial=$system.partial   # a system being made
archive=http://deb.debian.org/debian

"$clone/scripts/install_packages.sh" "$clone/packages-test.txt"   # debootstrap
# One run at a time for each system.
exec 9> "$system.lock"
flock 9

# The mounts in a folder, deepest first.
mounts_in() {
  findmnt -rn -o TARGET | awk -v folder="$1" 'index($0, folder "/") == 1' | sort -r
}

# Ends what still runs in a folder's system (a run that was stopped, a
# server that a test left behind), so that its mounts can go.
end_processes_in() {
  local process
  for process in /proc/[0-9]*; do
    if [ "$(readlink "$process/root" 2>/dev/null)" = "$1" ]; then kill -KILL "${process#/proc/}" 2>/dev/null || true; fi
  done
}

unmount_all() {
  local folder target
  for folder in "$system" "$partial"; do
    end_processes_in "$folder"
    for target in $(mounts_in "$folder"); do
      umount "$target" 2>/dev/null || umount -l "$target"
    done
  done
}
unmount_all   # what a run that was killed left
trap unmount_all EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

if [ ! -e "$system/etc/debian_version" ]; then
  rm -rf --one-file-system "$partial"
  echo "Making a minimal Debian $release system in $system"
  debootstrap --variant=minbase "$release" "$partial" "$archive" > "$system.debootstrap.log" 2>&1 ||
    { echo "debootstrap failed: see $system.debootstrap.log" >&2; exit 1; }
  mv "$partial" "$system"
fi

rm -rf --one-file-system "$system/root/stlwire"
mkdir -p "$system/root/stlwire"
git -C "$clone" ls-files -z | tar -C "$clone" --null -T - -cf - | tar -C "$system/root/stlwire" -xf -
cp -L /etc/resolv.conf "$system/etc/resolv.conf"   # apt reaches the archive by name
chmod 1777 "$system/tmp"

mount -t proc proc "$system/proc"
mount --rbind /sys "$system/sys"
mount --make-rslave "$system/sys"
mount --bind /dev "$system/dev"
mount --bind /dev/pts "$system/dev/pts"
mount -t tmpfs -o mode=1777,nosuid,nodev shm "$system/dev/shm"

# In the background, so that a signal to this script is taken at once.
inside() {
  chroot "$system" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@" &
  wait $!
}
inside sh -c 'export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq && apt-get upgrade -y -qq > /dev/null'
echo "Testing on Debian $(cat "$system/etc/debian_version") in $system"
inside sh -c 'cd /root/stlwire && ./test.sh'
