#!/usr/bin/env bash
# Runs the README's test command (or the command given) on a clean copy of this tree inside a
# freshly unpacked minimal system of the other Debian suite: trixie (Debian 13) on a Debian 12
# host, bookworm (Debian 12) on a Debian 13 one. The exit code is the command's. A Debian package
# that the command built (scripts/package.sh) is copied out to build/<suite>/.
#
#   other-suite.sh [command...]      (as root; default: bash scripts/test.sh)
#
# The minimal system is bootstrapped once from the mirror this machine's apt uses and kept as a
# tarball in LESSON_SUITE_CACHE (default /var/cache/astronomy-lesson-suite), with the packages its
# apt downloads; every run unpacks it afresh. The package test's own cache is shared with the
# host's, so that its clean systems are bootstrapped once for both.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cache=${LESSON_SUITE_CACHE:-/var/cache/astronomy-lesson-suite}
package_cache=/var/cache/astronomy-lesson-test
[ "$(id -u)" -eq 0 ] || { echo "other-suite.sh: a chroot needs root" >&2; exit 1; }
"$top/scripts/deps.sh" package >&2 || exit 1
host=$("$top/scripts/suite.sh") || exit 1
case "$host" in
  bookworm) suite=trixie ;;
  *) suite=bookworm ;;
esac
[ $# -gt 0 ] || set -- bash scripts/test.sh

mkdir -p "$cache/archives-$suite" "$package_cache" || exit 1
exec 9>"$cache/lock"
flock 9
# What a killed run left mounted; under the lock none of it is in use.
for mount_point in $(awk -v trees="$cache/run." 'index($2, trees) == 1 { print $2 }' /proc/mounts |
  sort -r); do
  umount -l "$mount_point"
done
rm -rf --one-file-system "$cache"/run.*

source "$top/scripts/minimal-system.sh"
pristine=$(minimal_system "$suite" "$cache") || { echo "other-suite.sh: no $suite system" >&2; exit 1; }

root=$(mktemp -d "$cache/run.XXXXXX")
mounts=()
cleanup() {
  local i
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}"
  done
  # The tree goes only once nothing is mounted inside it.
  grep -q " $root/" /proc/mounts || rm -rf --one-file-system "$root"
}
trap cleanup EXIT
mount_in() { # mount_in <target inside the tree> <mount arguments...>
  mkdir -p "$root$1" && mount "${@:2}" "$root$1" && mounts+=("$root$1")
}

tar -C "$root" -xf "$pristine" || exit 1
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount_in /proc -t proc proc && mount_in /sys -t sysfs sys &&
  mount_in /dev --bind /dev && mount_in /dev/pts --bind /dev/pts &&
  mount_in /dev/shm -t tmpfs tmpfs &&
  mount_in /var/cache/apt/archives --bind "$cache/archives-$suite" &&
  mount_in "$package_cache" --bind "$package_cache" || { echo "other-suite.sh: mounts failed" >&2; exit 1; }

# The tree as git has it (tracked files and new ones not ignored), without builds.
mkdir -p "$root/root/project"
(cd "$top" && git ls-files -z --cached --others --exclude-standard |
  tar --null --ignore-failed-read -T - -cf -) | tar -C "$root/root/project" -xf - || exit 1

echo "running '$*' in a fresh Debian $suite"
started=$SECONDS
chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  HOME=/root CI="${CI:-}" LESSON_JOBS="${LESSON_JOBS:-}" \
  /bin/bash -c 'cd /root/project && exec "$@" </dev/null' bash "$@"
code=$?
for deb in "$root"/root/project/build/package/*.deb; do
  [ -f "$deb" ] || continue
  mkdir -p "$top/build/$suite" && cp "$deb" "$top/build/$suite/" &&
    echo "the package built on Debian $suite: build/$suite/$(basename "$deb")"
done
echo "Debian $suite: '$*' exited $code after $((SECONDS - started)) s"
exit $code
