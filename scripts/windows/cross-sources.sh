#!/usr/bin/env bash
# Fetches the Debian source packages that scripts/windows/cross-libs.sh builds the Windows
# libraries from (the same pinned versions, read from that script), keeps them as fetched (.dsc
# and tarballs) in the cache beside the libraries, and prints their folder. The folder is named by
# the same key as the libraries' prefix, so the sources kept are those of the libraries built.
# Every file is checked against the hash in the archive's signed Sources index (apt) and against
# its .dsc; the hashes and where each file came from are written to debian-sources.sha256 and
# debian-sources.uris in the folder.
#
#   cross-sources.sh      prints the folder on stdout, progress on stderr
#
# LESSON_WINDOWS_CACHE names the cache (default /var/cache/lesson-windows).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
libs_script=$here/cross-libs.sh
toolchain=$top/cmake/mingw-w64.cmake

cache=${LESSON_WINDOWS_CACHE:-/var/cache/lesson-windows}
# The libraries' key, computed as cross-libs.sh computes it.
key=$(cat "$libs_script" "$toolchain" | sha256sum | cut -c1-16)
mapfile -t pins < <(sed -n -E 's/^(qt|jpeg|gif)_source=([^ ]+)$/\2/p' "$libs_script")
[ "${#pins[@]}" -eq 3 ] || { echo "cross-sources: cannot read the three pins of $libs_script" >&2; exit 1; }
# The folder also ships files of this machine's Debian packages: Qt's Russian catalogue, compiled
# into the programs, and the compiler's runtime DLLs. Their source packages are fetched too, at the
# versions installed; for a package built from another package's sources (Built-Using), those:
# gcc-mingw-w64 builds the runtime from gcc-12's, and its own tarball holds only Debian's rules.
host_files=(/usr/share/qt6/translations/qtbase_ru.qm)
for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
  host_files+=("$(x86_64-w64-mingw32-g++-posix -print-file-name="$dll")")
done
host_pins=()
for file in "${host_files[@]}"; do
  package=$(dpkg -S "$(readlink -f "$file")" 2>/dev/null || dpkg -S "$file") ||
    { echo "cross-sources: no Debian package holds $file" >&2; exit 1; }
  package=${package%%: *}
  built_using=$(dpkg-query -W -f '${Built-Using}' "$package")
  if [ -z "$built_using" ]; then
    host_pins+=("$(dpkg-query -W -f '${source:Package}=${source:Version}' "$package")")
  fi
  while read -r name relation; do
    [ -n "$name" ] && host_pins+=("$name=$(sed -E 's/^\(= ?([^)]+)\)$/\1/' <<<"$relation")")
  done < <(tr ',' '\n' <<<"$built_using")
done
mapfile -t host_pins < <(printf '%s\n' "${host_pins[@]}" | LC_ALL=C sort -u)
pins+=("${host_pins[@]}")
folder=$cache/sources-$key-$(printf '%s\n' "${host_pins[@]}" | sha256sum | cut -c1-8)

say() { echo "cross-sources: $*" >&2; }

mkdir -p "$cache"
exec {lock}>"$cache/.lock-sources-$key"
flock "$lock"
if [ -d "$folder" ]; then
  say "kept ($folder)"
  echo "$folder"
  exit 0
fi
rm -rf "$cache/.fetching-$key".*
tmp=$(mktemp -d "$cache/.fetching-$key.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

# apt with a list, state and cache of its own: the same list as cross-libs.sh's, and the
# machine's own release for its packages.
apt_dir=$tmp/apt
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
cat >"$apt_dir/sources.list.d/debian-sources.sources" <<'LIST'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
LIST
# The machine's own packages come from its own release, which may be a later one.
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
if [ -n "$codename" ] && [ "$codename" != bookworm ]; then
  cat >>"$apt_dir/sources.list.d/debian-sources.sources" <<LIST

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
fi
apt_options=(-q -o Dir::Etc::sourcelist=/dev/null -o "Dir::Etc::sourceparts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
  -o APT::Sandbox::User=root)
files=$tmp/files
mkdir -p "$files"
{
  apt-get "${apt_options[@]}" update &&
    (cd "$files" && apt-get "${apt_options[@]}" source --print-uris "${pins[@]}") >"$tmp/uris" &&
    (cd "$files" && apt-get "${apt_options[@]}" source --download-only "${pins[@]}")
} >"$tmp/apt.log" 2>&1 || { cat "$tmp/apt.log" >&2; exit 1; }

# The index's word for each file: "'URI' name size SHA256:hash".
grep "^'" "$tmp/uris" | sort -k2 >"$files/debian-sources.uris"
sed -E -n "s/^'[^']*' ([^ ]+) [0-9]+ SHA256:([0-9a-f]{64})\$/\2  \1/p" "$files/debian-sources.uris" \
  >"$files/debian-sources.sha256"
listed=$(wc -l <"$files/debian-sources.sha256")
[ "$listed" -eq "$(wc -l <"$files/debian-sources.uris")" ] && [ "$listed" -ge 6 ] ||
  { say "apt gave no SHA256 for every file:"; cat "$files/debian-sources.uris" >&2; exit 1; }
(cd "$files" && sha256sum --quiet -c debian-sources.sha256) >&2 ||
  { say "a fetched file differs from the archive's index"; exit 1; }
# And each tarball against its .dsc, as dpkg-source checks them when it unpacks.
for dsc in "$files"/*.dsc; do
  sed -n '/^Checksums-Sha256:/,/^[^ ]/{s/^ \([0-9a-f]\{64\}\) [0-9]* \(.*\)$/\1  \2/p}' "$dsc" \
    >"$tmp/dsc.sha256"
  [ -s "$tmp/dsc.sha256" ] || { say "$(basename "$dsc") lists no SHA256"; exit 1; }
  (cd "$files" && sha256sum --quiet -c "$tmp/dsc.sha256") >&2 ||
    { say "a file differs from $(basename "$dsc")"; exit 1; }
done
[ "$(ls "$files"/*.dsc | wc -l)" -eq "${#pins[@]}" ] || { say "not ${#pins[@]} .dsc files"; exit 1; }

mv -T "$files" "$folder"
say "fetched into $folder"
echo "$folder"
