#!/usr/bin/env bash
# The source archive that scripts/windows.sh writes beside the installer: it unpacks; its project
# source is the built commit's tree, file for file; it holds the Debian 13 source packages the
# cross libraries were built from (Qt base, its translations, libjpeg-turbo, giflib, mingw-w64),
# each in the version the libraries record, each file as Debian's index and its .dsc describe it,
# and the record of the binary packages taken as built (the translations, mingw-w64's headers and
# runtime), and the gcc source of the compiler's runtime DLLs; and the libraries' key it names is the key of the
# prefix the build linked against, computed from the archived script and hashes.
#
#   sources.sh <archive.tar> <project source> <windows build folder>
set -uo pipefail
archive=$1 top=$2 build=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/lesson-sources.XXXXXX")
trap 'rm -rf "$work"' EXIT

[ -f "$archive" ] || fail "no source archive $archive (bash scripts/windows.sh writes it)"
mkdir "$work/unpacked"
tar -x -f "$archive" -C "$work/unpacked" || fail "the archive does not unpack"
name=$(basename "$archive" .tar)
root=$work/unpacked/$name
[ "$(ls "$work/unpacked")" = "$name" ] || fail "the archive holds more than $name/: $(ls "$work/unpacked")"
version=${name#AstronomyLesson-}
version=${version%-sources}
[ -f "$root/BUILDING.txt" ] || fail "no BUILDING.txt"
[ "$(ls "$root" | tr '\n' ' ')" = "AstronomyLesson-$version BUILDING.txt debian " ] ||
  fail "unexpected top level: $(ls "$root")"

# The project: the named commit, whose tree is the work tree that was built, file for file.
commit=$(sed -n 's/^Commit: \([0-9a-f]\{40\}\)$/\1/p' "$root/BUILDING.txt")
[ -n "$commit" ] || fail "BUILDING.txt names no commit"
tree=$("$top/scripts/windows/work-tree.sh") || fail "cannot read the work tree's git tree"
[ "$(git -C "$top" rev-parse "$commit^{tree}")" = "$tree" ] ||
  fail "the archive holds commit $commit, which is not the work tree here (tree $tree)"
mkdir "$work/commit"
git -C "$top" archive --prefix="AstronomyLesson-$version/" "$commit" | tar -x -C "$work/commit" ||
  fail "git archive $commit"
diff -r "$work/commit/AstronomyLesson-$version" "$root/AstronomyLesson-$version" >"$work/diff" ||
  fail "the project source differs from commit $commit: $(head -n 20 "$work/diff")"
(cd "$work/commit" && find . -type f -perm -u+x | sort) >"$work/exec.want"
(cd "$root/.." && find "./$name/AstronomyLesson-$version" -type f -perm -u+x |
  sed "s|^\./$name/|./|" | sort) >"$work/exec.got"
diff "$work/exec.want" "$work/exec.got" >/dev/null || fail "executable bits differ from the commit"

# The Debian sources: exactly the .dsc files of the versions the libraries linked record.
libs_script=$root/AstronomyLesson-$version/scripts/windows/cross-libs.sh
toolchain=$root/AstronomyLesson-$version/cmake/mingw-w64.cmake
prefix=$(sed -n 's/^CMAKE_PREFIX_PATH:[A-Z]*=//p' "$build/CMakeCache.txt")
[ -f "$prefix/share/lesson/versions.txt" ] || fail "the libraries $prefix record no versions"
expected=$(sed -E 's/^([^ ]+) ([0-9]+:)?(.+)$/\1_\3.dsc/' "$prefix/share/lesson/versions.txt" | sort)
[ "$(cut -d_ -f1 <<<"$expected" | tr '\n' ' ')" = "giflib libjpeg-turbo mingw-w64 qt6-base qt6-translations " ] ||
  fail "the libraries record the sources $expected"
grep -q '^qt6-base 6\.8\.' "$prefix/share/lesson/versions.txt" ||
  fail "the libraries are not Qt 6.8: $(cat "$prefix/share/lesson/versions.txt")"
# And that of the compiler's runtime DLLs, which come from this machine's mingw-w64 compiler: the
# gcc source its package names in Built-Using (gcc-12 on Debian 12, gcc-14 on Debian 13), from
# this machine's release. winpthreads comes from the mingw-w64 source above.
gcc_runtime=$(dpkg -S "$(readlink -f "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")" | sed 's/: .*//')
gcc_sources=$(dpkg-query -W -f '${Built-Using}' "$gcc_runtime" | sed -E 's/^([^ ]+) \(= ([0-9]+:)?([^)]+)\)$/\1_\3.dsc/')
[[ $gcc_sources == gcc-[0-9]*_*.dsc ]] || fail "$gcc_runtime names no gcc sources it was built from: $gcc_sources"
expected=$(printf '%s\n' $expected "$gcc_sources" | sort)
got=$(cd "$root/debian" && ls *.dsc | sort)
[ "$got" = "$expected" ] || fail "the .dsc files are $got, the libraries were built from $expected"
# The binary packages taken as built: of the versions of the sources held.
translations=$(sed -n 's/^qt6-translations \(.*\)$/\1/p' "$prefix/share/lesson/versions.txt")
mingw=$(sed -n 's/^mingw-w64 \(.*\)$/\1/p' "$prefix/share/lesson/versions.txt")
[ "$(sed 's/^[0-9a-f]*  //' "$root/debian/debian-binaries.sha256" | sort | tr '\n' ' ')" = \
  "mingw-w64-common_${mingw#*:}_all.deb mingw-w64-x86-64-dev_${mingw#*:}_all.deb qt6-translations-l10n_${translations#*:}_all.deb " ] ||
  fail "debian-binaries.sha256 does not name the packages of qt6-translations $translations and mingw-w64 $mingw: $(cat "$root/debian/debian-binaries.sha256")"
[ "$(grep -c "^'http[^']*' [^ ]*_all\.deb [0-9]* SHA256:" "$root/debian/debian-binaries.uris")" -eq 3 ] ||
  fail "debian-binaries.uris says not where each .deb came from"
# Every file as Debian's signed index gave it (the .dsc files among them), and as its .dsc lists it.
(cd "$root/debian" && sha256sum --quiet -c debian-sources.sha256 && sha256sum --quiet -c host-sources.sha256) ||
  fail "a source file differs from the hashes apt checked"
grep -q " $gcc_sources\$" "$root/debian/host-sources.sha256" || fail "no index hash for $gcc_sources in host-sources.sha256"
[ "$(grep -c "^'http[^']*' " "$root/debian/host-sources.uris")" -eq "$(wc -l <"$root/debian/host-sources.sha256")" ] ||
  fail "host-sources.uris says not where each file came from"
for dsc in $expected; do
  grep -q " $dsc\$" "$root/debian/debian-sources.sha256" "$root/debian/host-sources.sha256" ||
    fail "no index hash for $dsc"
  sed -n '/^Checksums-Sha256:/,/^[^ ]/{s/^ \([0-9a-f]\{64\}\) [0-9]* \(.*\)$/\1  \2/p}' \
    "$root/debian/$dsc" >"$work/dsc.sha256"
  [ "$(wc -l <"$work/dsc.sha256")" -ge 2 ] || fail "$dsc lists no tarballs"
  (cd "$root/debian" && sha256sum --quiet -c "$work/dsc.sha256") || fail "a tarball of $dsc is wrong"
done
files=$(ls "$root/debian" | grep -v -x -e debian-sources.sha256 -e debian-sources.uris \
  -e debian-binaries.sha256 -e debian-binaries.uris -e host-sources.sha256 -e host-sources.uris | sort)
listed=$(sed 's/^[0-9a-f]*  //' "$root/debian/debian-sources.sha256" "$root/debian/host-sources.sha256" | sort)
[ "$files" = "$listed" ] || fail "debian/ holds files the index does not list: $files"

# The key named is that of the archived script, toolchain and hashes, and of the prefix the build
# used.
key=$(cat "$libs_script" "$toolchain" "$root/debian/debian-sources.sha256" \
  "$root/debian/debian-binaries.sha256" | sha256sum | cut -c1-16)
grep -qx "Cross libraries' key: $key" "$root/BUILDING.txt" ||
  fail "BUILDING.txt does not name the key $key of the archived build script and sources"
[ "$(basename "$prefix")" = "$key" ] ||
  fail "the build linked against $prefix, not the libraries of key $key"
echo "source archive: passed"
