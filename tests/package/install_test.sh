#!/usr/bin/env bash
# The Debian package in a clean Debian 12 (bookworm) or 13 (trixie), as a teacher installs it:
# `apt-get install ./file.deb` (without recommended packages, so its Depends alone must do), both
# programs on the PATH and in the menu, the font files the windows load present, Lensdeck started
# once on the X server of tests/support/with-x.sh, where it must switch the display to 1152x864
# and back, and at the end `apt-get purge`, after which no file of the package may be left.
#
#   with-x.sh xorg -- install_test.sh <package.deb> <source-dir> <suite> [cache-dir]
#
# A package built on Debian 13 needs Debian 13's C library and Qt (dpkg-shlibdeps gives it
# libc6 (>= 2.38) and libqt6core6t64), so in a Debian 12 system this test holds that apt refuses
# it, naming what Debian 12 lacks: the package to publish is the one built on Debian 12, which
# installs on both.
#
# The clean system is a minimal debootstrap of the suite from the mirror this machine's apt uses.
# It is kept as a tarball in the cache folder (default /var/cache/astronomy-lesson-test) and
# unpacked afresh for every run; the packages apt downloads are kept there too, a folder for each
# suite. The program inside reaches the host's X server through the server's abstract socket,
# which a chroot does not hide.
# Needs root: without it the test is skipped (exit 77), or fails when CI is set.
set -uo pipefail
deb=$1 source_dir=$2 suite=$3 cache=${4:-/var/cache/astronomy-lesson-test}

cannot_run() {
  if [ -n "${CI:-}" ]; then
    echo "FAIL: $1 (CI is set, so this is a failure, not a skip)" >&2
    exit 1
  fi
  echo "skipped: $1" >&2
  exit 77
}
[ "$(id -u)" -eq 0 ] || cannot_run "a chroot needs root"
[ -f "$deb" ] || cannot_run "no package $deb (scripts/package.sh builds it)"
command -v debootstrap >/dev/null || cannot_run "no debootstrap (scripts/packages/package.txt)"

deb=$(realpath "$deb")
package=$(dpkg-deb --field "$deb" Package)
source "$source_dir/tests/desktop/lib.sh"
host_suite=$("$source_dir/scripts/suite.sh") || fail "the host is neither Debian 12 nor 13"
case "$host_suite:$suite" in
  trixie:bookworm) expect_refusal=1 ;;
  bookworm:* | trixie:trixie) expect_refusal= ;;
  *) fail "no clean system '$suite': bookworm or trixie" ;;
esac
mkdir -p "$cache/archives-$suite" || exit 1
# One run at a time: the runs share the cached system and apt's downloads.
exec 9>"$cache/lock"
flock 9

# What a killed run or bootstrap left mounted in its tree; under the lock none of it is in use.
for mount_point in $(awk -v trees="$cache/" 'index($2, trees) == 1 { print $2 }' /proc/mounts); do
  umount -l "$mount_point"
done

source "$source_dir/scripts/minimal-system.sh"
pristine=$(minimal_system "$suite" "$cache") || fail "no clean $suite system"

# Trees of runs that were killed, perhaps with /proc still mounted in them; under the lock none of
# them is in use.
rm -rf --one-file-system "$cache"/run.*
root=$(mktemp -d "$cache/run.XXXXXX")
work=$root.log
mkdir "$work"
lensdeck_pid=
cleanup() {
  [ -n "$lensdeck_pid" ] && kill "$lensdeck_pid" 2>/dev/null
  umount "$root/proc" 2>/dev/null
  # The tree goes only once nothing is mounted inside it.
  grep -q " $root/" /proc/mounts || rm -rf --one-file-system "$root" "$work"
}
trap cleanup EXIT

tar -C "$root" -xf "$pristine" || fail "unpacking the clean system"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# The one mount: a /proc of its own. The trees are removed with --one-file-system, which never
# enters it, nor anything else a run may have mounted.
mount -t proc proc "$root/proc" || fail "mounting /proc"

# A command inside the clean system, with a clean environment. Started in the background directly
# (not through a function), it keeps its process id through chroot and env.
root_command=(chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root
  LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive)
in_root() { "${root_command[@]}" "$@"; }

cp "$deb" "$root/tmp/" || fail "copying the package"
# The packages earlier runs downloaded go in before the install, and new ones come out after it,
# as hard links (the cache and the tree share a file system).
archives=$root/var/cache/apt/archives
find "$cache/archives-$suite" -maxdepth 1 -name '*.deb' -exec cp -l -n -t "$archives" {} + ||
  fail "linking the cached downloads"
in_root apt-get -q update >"$work/apt.log" 2>&1 || fail "apt-get update"
# No terminal for dpkg's output: the tree has no /dev/pts.
install_package() {
  in_root sh -c 'cd /tmp && exec apt-get install -y -q --no-install-recommends -o Dpkg::Use-Pty=0 \
    -o DPkg::Options::=--force-unsafe-io "./$1"' sh "$(basename "$deb")" >>"$work/apt.log" 2>&1
}
if [ -n "$expect_refusal" ]; then
  install_package && fail "apt installed the package built on Debian 13 into Debian 12"
  in_root dpkg-query -W "$package" >/dev/null 2>&1 && fail "dpkg knows $package after the refusal"
  # The reason must be the libraries Debian 12 lacks, not a download or a broken package.
  grep -E "Depends: (libc6|libstdc\+\+6|libqt6[a-z]*6t64)" "$work/apt.log" >&2 ||
    fail "apt refused the package for another reason"
  echo "package install into Debian 12: refused, as it must be for a package built on Debian 13;"
  echo "publish the package built on Debian 12, which installs on Debian 12 and 13 alike"
  exit 0
fi
install_package || fail "apt-get install ./$(basename "$deb")"
find "$archives" -maxdepth 1 -name '*.deb' -exec cp -l -n -t "$cache/archives-$suite" {} + ||
  fail "keeping the downloads"
echo "installed: $(grep -c '^Setting up' "$work/apt.log") packages set up"

# On the PATH, and in the menu: an entry where desktops look (XDG_DATA_DIRS defaults to
# /usr/local/share:/usr/share) whose command is on the PATH and whose icon is in the theme.
for program in lensdeck sizeladder; do
  found=$(in_root sh -c "command -v $program")
  [ "$found" = "/usr/bin/$program" ] || fail "$program is not on the PATH (found '$found')"
done
for app in org.astrolesson.Lensdeck org.astrolesson.Sizeladder; do
  entry=$root/usr/share/applications/$app.desktop
  [ -f "$entry" ] || fail "no menu entry $app.desktop"
  command=$(sed -n 's/^Exec=//p' "$entry")
  in_root sh -c "command -v $command" >/dev/null || fail "$app starts '$command', not on the PATH"
  icon=$(sed -n 's/^Icon=//p' "$entry")
  [ -f "$root/usr/share/icons/hicolor/48x48/apps/$icon.png" ] || fail "no icon $icon in hicolor"
done

# The versions the package, its changelog and the AppStream release entries give are one.
version=$(in_root dpkg-query -W -f='${Version}' "$package")
[ "$version" = "$(dpkg-deb --field "$deb" Version)" ] || fail "installed version $version"
changelog=$root/usr/share/doc/$package/changelog.gz
changelog_version=$(zcat "$changelog" | sed -n '1s/.*(\(.*\)).*/\1/p')
[ "$changelog_version" = "$version" ] || fail "changelog says $changelog_version, package $version"
for metainfo in "$root"/usr/share/metainfo/*.metainfo.xml; do
  grep -q "<release version=\"$version\"" "$metainfo" ||
    fail "$(basename "$metainfo") has no release $version"
done

# The font files the windows load by path, read from the code that loads them (a face that may
# be in one of several folders is read from the first that holds it), and the metric twin of
# Arial that fontconfig must know.
fonts=$(grep -o '"/usr/share/[^"]*\.ttf"' "$source_dir/desktop/fonts/fonts.cpp" | tr -d '"')
for face in $(printf '%s\n' $fonts | xargs -n 1 basename | sort -u); do
  found=
  for font in $(printf '%s\n' $fonts | grep "/$face\$"); do
    [ -f "$root$font" ] && found=$font
  done
  [ -n "$found" ] || fail "the windows load $face ($(echo $fonts | tr ' ' '\n' | grep "/$face\$" |
    tr '\n' ' ')); no installed package provides it"
done
in_root fc-list : family | grep -qx 'Liberation Sans' ||
  fail "fontconfig does not know Liberation Sans"

start_size=$(screen_size)
[ "$start_size" = 1920x1080 ] || fail "the X server started at $start_size"
# Without the lock's descriptor, so that a Lensdeck left behind by a killed run cannot keep it.
"${root_command[@]}" DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb lensdeck 9>&- >"$work/lensdeck.log" 2>&1 &
lensdeck_pid=$!
expect_screen 1152x864 "while the installed Lensdeck runs"
retry 100 xdotool search --onlyvisible --pid "$lensdeck_pid" || fail "Lensdeck showed no window"
kill -TERM "$lensdeck_pid"
expect_exit "$lensdeck_pid" "SIGTERM"
lensdeck_pid=
expect_screen "$start_size" "after the installed Lensdeck closed"

in_root dpkg-query -L "$package" >"$work/files" || fail "dpkg-query -L $package"
in_root apt-get purge -y -q -o Dpkg::Use-Pty=0 "$package" >>"$work/apt.log" 2>&1 ||
  fail "apt-get purge $package"
in_root dpkg-query -W "$package" >/dev/null 2>&1 && fail "dpkg still knows $package after purge"
left=()
while read -r path; do
  [ -e "$root$path" ] || [ -L "$root$path" ] || continue
  # A folder that other packages own too stays, rightly.
  if [ -d "$root$path" ] && [ ! -L "$root$path" ] &&
    in_root dpkg-query -S "$path" >/dev/null 2>&1; then
    continue
  fi
  left+=("$path")
done <"$work/files"
# Nor may dpkg keep a record of it.
compgen -G "$root/var/lib/dpkg/info/$package.*" >/dev/null &&
  left+=("$root"/var/lib/dpkg/info/"$package".*)
[ ${#left[@]} -eq 0 ] || fail "left behind by apt-get purge: ${left[*]}"
echo "package install into $suite: passed ($(wc -l <"$work/files") paths installed and removed)"
