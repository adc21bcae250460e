#!/usr/bin/env bash
# Runs ./test.sh in a minimal Debian system of the given release, as a new
# user of that release would: as root, in a copy of this clone in /root.
#   scripts/test_on_debian.sh RELEASE    (e.g. trixie)
# The system is made once with debootstrap from Debian's archive, under
# $STLWIRE_DEBIAN_SYSTEMS/RELEASE (/var/tmp/stlwire-debian/RELEASE by
# default, outside the clone), and reused, brought up to date, after that.
# The clone's tracked files, as they stand, replace /root/stlwire there on
# each run. /proc, /sys and /dev (with /dev/pts and /dev/shm) are mounted
# for the run and unmounted at its end, whatever happens.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: scripts/test_on_debian.sh RELEASE" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "scripts/test_on_debian.sh runs as root (debootstrap, chroot, mounts)" >&2; exit 1; }
release=$1
clone=$(cd "$(dirname "$0")/.." && pwd)
systems=${STLWIRE_DEBIAN_SYSTEMS:-/var/tmp/stlwire-debian}
system=$(realpath -m "$systems/$release")
archive=http://deb.debian.org/debian

"$clone/scripts/install_packages.sh" "$clone/packages-test.txt"   # debootstrap
mkdir -p "$systems"
# One run at a time for each system.
exec 9> "$systems/$release.lock"
flock 9

# The mounts under a folder, deepest first.
mounts_under() {
  findmnt -rn -o TARGET | awk -v folder="$1" '$0 == folder || index($0, folder "/") == 1' | sort -r
}

# Ends what still runs inside the system (a server a test left behind), so
# that its mounts can go.
end_processes_inside() {
  local process
  for process in /proc/[0-9]*; do
    [ "$(readlink "$process/root" 2>/dev/null)" = "$system" ] && kill -KILL "${process#/proc/}" 2>/dev/null
  done
  return 0
}

unmount_all() {
  end_processes_inside
  local target
  for target in $(mounts_under "$system"); do
    umount "$target" 2>/dev/null || umount -l "$target"
  done
}
trap unmount_all EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

if [ ! -e "$system/etc/debian_version" ]; then
  partial=$system.partial
  [ -z "$(mounts_under "$partial")" ] || { echo "$partial still has mounts" >&2; exit 1; }
  rm -rf --one-file-system "$partial"
  echo "Making a minimal Debian $release system in $system"
  debootstrap --variant=minbase "$release" "$partial" "$archive" > "$systems/$release.debootstrap.log" ||
    { echo "debootstrap failed: see $systems/$release.debootstrap.log" >&2; exit 1; }
  mv "$partial" "$system"
fi

cp -L /etc/resolv.conf "$system/etc/resolv.conf"   # apt reaches the archive by name
mount -t proc proc "$system/proc"
mount --rbind /sys "$system/sys"
mount --make-rslave "$system/sys"
mount --bind /dev "$system/dev"
mount --bind /dev/pts "$system/dev/pts"
mount -t tmpfs -o mode=1777,nosuid,nodev shm "$system/dev/shm"
chmod 1777 "$system/tmp"

rm -rf --one-file-system "$system/root/stlwire"
mkdir -p "$system/root/stlwire"
git -C "$clone" ls-files -z | tar -C "$clone" --null -T - -cf - | tar -C "$system/root/stlwire" -xf -

inside() {
  chroot "$system" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
}
inside sh -c 'DEBIAN_FRONTEND=noninteractive; export DEBIAN_FRONTEND
  apt-get update -qq && apt-get upgrade -y -qq > /dev/null'
echo "Testing on Debian $(cat "$system/etc/debian_version") in $system"
inside sh -c 'cd /root/stlwire && ./test.sh'
