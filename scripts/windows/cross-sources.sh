#!/usr/bin/env bash
# Fetches the Debian source packages that scripts/windows/cross-libs.sh builds the Windows
# libraries from, and the binary packages it takes as built, in the versions Debian 13
# (trixie) serves today: its security and point-release updates replace a version on the mirror,
# so the versions are read from the suite's signed index at every run, not pinned. What is fetched
# is kept as fetched (.dsc and tarballs, the .deb) in the cache, in a folder named by the hash of
# the index's entries, and the folder is printed; a new version makes a new folder.
#
#   <folder>/source/   the .dsc files and their tarballs, with debian-sources.sha256 and
#                      debian-sources.uris (where each came from, with the SHA256 of the signed
#                      index), and debian-binaries.sha256 and debian-binaries.uris for the .deb
#   <folder>/binary/   the .deb files: qt6-translations-l10n (Qt's compiled catalogues),
#                      mingw-w64-common and mingw-w64-x86-64-dev (the Windows headers and runtime)
#
# Every file is checked against the hash in the signed index (apt) and each tarball against its
# .dsc.
#
#   cross-sources.sh       prints the folder on stdout, progress on stderr
#   cross-sources.sh host  the same for the files the program folder takes from this machine's
#                          own packages (see below)
#
# LESSON_WINDOWS_CACHE names the cache (default /var/cache/lesson-windows).
set -euo pipefail
say() { echo "cross-sources: $*" >&2; }
cache=${LESSON_WINDOWS_CACHE:-/var/cache/lesson-windows}

# The compiler's runtime DLLs (libstdc++-6.dll, libgcc_s_seh-1.dll) are shipped as this machine's
# mingw-w64 compiler built them, so their sources are those of its packages, in the versions
# installed: gcc-mingw-w64 builds the runtime from another package's sources, which it names in
# Built-Using (gcc-12 on Debian 12, gcc-14 on Debian 13), and its own tarball holds only Debian's
# rules. They are fetched from this machine's own release into a folder named by the versions,
#
#   <folder>/   the .dsc files and their tarballs, with host-sources.sha256 and host-sources.uris
#               (as above), and versions.txt ("name version" a line)
#
# and checked as the suite's sources are.
if [ "${1:-}" = host ]; then
  host_pins=()
  for dll in libstdc++-6.dll libgcc_s_seh-1.dll; do
    file=$(x86_64-w64-mingw32-g++-posix -print-file-name="$dll")
    package=$(dpkg -S "$(readlink -f "$file")" 2>/dev/null || dpkg -S "$file") ||
      { say "no Debian package holds $file"; exit 1; }
    package=${package%%: *}
    built_using=$(dpkg-query -W -f '${Built-Using}' "$package")
    [ -n "$built_using" ] || { say "$package names no sources it was built from"; exit 1; }
    while read -r name relation; do
      [ -n "$name" ] && host_pins+=("$name=$(sed -E 's/^\(= ?([^)]+)\)$/\1/' <<<"$relation")")
    done < <(tr ',' '\n' <<<"$built_using")
  done
  mapfile -t host_pins < <(printf '%s\n' "${host_pins[@]}" | LC_ALL=C sort -u)
  folder=$cache/host-sources-$(printf '%s\n' "${host_pins[@]}" | sha256sum | cut -c1-16)
  mkdir -p "$cache"
  exec {lock}>"$folder.lock"
  flock "$lock"
  if [ -d "$folder" ]; then
    say "kept ($folder): ${host_pins[*]}"
    echo "$folder"
    exit 0
  fi
  tmp=$(mktemp -d "$cache/.host-sources.XXXXXX")
  trap 'rm -rf "$tmp"' EXIT
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  [ -n "$codename" ] || { say "/etc/os-release names no release"; exit 1; }
  apt_dir=$tmp/apt
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  cat >"$apt_dir/sources.list.d/debian-sources.sources" <<LIST
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $codename-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
LIST
  apt_options=(-q -o Dir::Etc::sourcelist=/dev/null -o "Dir::Etc::sourceparts=$apt_dir/sources.list.d"
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
    -o Dir::State::status=/dev/null -o APT::Sandbox::User=root)
  files=$tmp/files
  mkdir -p "$files"
  {
    apt-get "${apt_options[@]}" update &&
      (cd "$files" && apt-get "${apt_options[@]}" source --print-uris "${host_pins[@]}") >"$tmp/uris" &&
      (cd "$files" && apt-get "${apt_options[@]}" source --download-only "${host_pins[@]}")
  } >"$tmp/apt.log" 2>&1 || { cat "$tmp/apt.log" >&2; say "cannot fetch ${host_pins[*]}"; exit 1; }
  grep "^'" "$tmp/uris" | sort -k2 >"$files/host-sources.uris"
  sed -E -n "s/^'[^']*' ([^ ]+) [0-9]+ SHA256:([0-9a-f]{64})\$/\2  \1/p" "$files/host-sources.uris" \
    >"$files/host-sources.sha256"
  [ -s "$files/host-sources.sha256" ] &&
    [ "$(wc -l <"$files/host-sources.sha256")" -eq "$(wc -l <"$files/host-sources.uris")" ] ||
    { say "apt gave no SHA256 for every file:"; cat "$files/host-sources.uris" >&2; exit 1; }
  (cd "$files" && sha256sum --quiet -c host-sources.sha256) >&2 ||
    { say "a fetched file differs from the archive's index"; exit 1; }
  for dsc in "$files"/*.dsc; do
    sed -n '/^Checksums-Sha256:/,/^[^ ]/{s/^ \([0-9a-f]\{64\}\) [0-9]* \(.*\)$/\1  \2/p}' "$dsc" \
      >"$tmp/dsc.sha256"
    [ -s "$tmp/dsc.sha256" ] || { say "$(basename "$dsc") lists no SHA256"; exit 1; }
    (cd "$files" && sha256sum --quiet -c "$tmp/dsc.sha256") >&2 ||
      { say "a file differs from $(basename "$dsc")"; exit 1; }
  done
  [ "$(ls "$files"/*.dsc | wc -l)" -eq "${#host_pins[@]}" ] ||
    { say "not ${#host_pins[@]} .dsc files for ${host_pins[*]}"; exit 1; }
  printf '%s\n' "${host_pins[@]}" | tr '=' ' ' >"$files/versions.txt"
  mv -T "$files" "$folder"
  say "fetched into $folder"
  echo "$folder"
  exit 0
fi
[ $# -eq 0 ] || { echo "usage: $0 [host]" >&2; exit 2; }

# The suite, its source packages (Qt base, its translations, libjpeg-turbo, giflib, the Windows
# headers and runtime) and the binary packages taken as built: the translations compiled, and the
# headers and runtime libraries that the libraries and programs are compiled against.
suite=trixie
source_packages=(qt6-base qt6-translations libjpeg-turbo giflib mingw-w64)
binary_packages=(qt6-translations-l10n mingw-w64-common mingw-w64-x86-64-dev)

mkdir -p "$cache"
tmp=$(mktemp -d "$cache/.index.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

# apt with a list, state and cache of its own, so the system's lists stay untouched.
apt_dir=$tmp/apt
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
cat >"$apt_dir/sources.list.d/debian-sources.sources" <<LIST
Types: deb deb-src
URIs: http://deb.debian.org/debian
Suites: $suite $suite-updates
Components: main
Architectures: amd64
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb deb-src
URIs: http://deb.debian.org/debian-security
Suites: $suite-security
Components: main
Architectures: amd64
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
LIST
apt_options=(-q -o Dir::Etc::sourcelist=/dev/null -o "Dir::Etc::sourceparts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
  -o Dir::State::status=/dev/null -o APT::Sandbox::User=root)
{
  apt-get "${apt_options[@]}" update &&
    apt-get "${apt_options[@]}" source --print-uris "${source_packages[@]}" >"$tmp/source.uris" &&
    apt-get "${apt_options[@]}" download --print-uris "${binary_packages[@]}" >"$tmp/binary.uris"
} >"$tmp/apt.log" 2>&1 || { cat "$tmp/apt.log" >&2; say "cannot read $suite's index"; exit 1; }

# The index's word for each file: "'URI' name size SHA256:hash", sorted by name.
grep "^'" "$tmp/source.uris" | sort -k2 >"$tmp/debian-sources.uris"
grep "^'" "$tmp/binary.uris" | sort -k2 >"$tmp/debian-binaries.uris"
for list in debian-sources debian-binaries; do
  sed -E -n "s/^'[^']*' ([^ ]+) [0-9]+ SHA256:([0-9a-f]{64})\$/\2  \1/p" "$tmp/$list.uris" \
    >"$tmp/$list.sha256"
  [ -s "$tmp/$list.sha256" ] &&
    [ "$(wc -l <"$tmp/$list.sha256")" -eq "$(wc -l <"$tmp/$list.uris")" ] ||
    { say "apt gave no SHA256 for every file:"; cat "$tmp/$list.uris" >&2; exit 1; }
done
[ "$(grep -c '\.dsc$' "$tmp/debian-sources.sha256")" -eq "${#source_packages[@]}" ] &&
  [ "$(grep -c '\.deb$' "$tmp/debian-binaries.sha256")" -eq "${#binary_packages[@]}" ] ||
  { say "the index does not name one version of each package:"; cat "$tmp"/*.uris >&2; exit 1; }

key=$(cat "$tmp/debian-sources.sha256" "$tmp/debian-binaries.sha256" | sha256sum | cut -c1-16)
folder=$cache/sources-$key
exec {lock}>"$cache/.lock-sources-$key"
flock "$lock"
if [ -d "$folder" ]; then
  say "kept ($folder): $(sed -n 's/^[0-9a-f]*  \(.*\)\.dsc$/\1/p' "$tmp/debian-sources.sha256" | tr '\n' ' ')"
  echo "$folder"
  exit 0
fi

files=$tmp/files
mkdir -p "$files/source" "$files/binary"
{
  (cd "$files/source" && apt-get "${apt_options[@]}" source --download-only "${source_packages[@]}") &&
    (cd "$files/binary" && apt-get "${apt_options[@]}" download "${binary_packages[@]}")
} >>"$tmp/apt.log" 2>&1 || { cat "$tmp/apt.log" >&2; say "fetching failed"; exit 1; }
cp "$tmp"/debian-sources.* "$tmp"/debian-binaries.* "$files/source/"
(cd "$files/source" && sha256sum --quiet -c debian-sources.sha256) >&2 &&
  (cd "$files/binary" && sha256sum --quiet -c ../source/debian-binaries.sha256) >&2 ||
  { say "a fetched file differs from the archive's index"; exit 1; }
# apt names a .deb with the epoch's colon escaped; the index names it without.
[ "$(ls "$files/binary" | wc -l)" -eq "${#binary_packages[@]}" ] ||
  { say "unexpected files in $files/binary: $(ls "$files/binary")"; exit 1; }
# And each tarball against its .dsc, as dpkg-source checks them when it unpacks.
for dsc in "$files"/source/*.dsc; do
  sed -n '/^Checksums-Sha256:/,/^[^ ]/{s/^ \([0-9a-f]\{64\}\) [0-9]* \(.*\)$/\1  \2/p}' "$dsc" \
    >"$tmp/dsc.sha256"
  [ -s "$tmp/dsc.sha256" ] || { say "$(basename "$dsc") lists no SHA256"; exit 1; }
  (cd "$files/source" && sha256sum --quiet -c "$tmp/dsc.sha256") >&2 ||
    { say "a file differs from $(basename "$dsc")"; exit 1; }
done
# Folders of versions the mirror no longer serves stay until removed by hand; they are small
# beside the libraries built from them.
mv -T "$files" "$folder"
say "fetched into $folder"
echo "$folder"
