#!/usr/bin/env bash
# The source archive that scripts/windows.sh writes beside the installer: it unpacks; its project
# source is the built commit's tree, file for file; it holds the three Debian source packages that
# the cross libraries' build script pins, each file as Debian's index and its .dsc describe it; and
# the libraries' key it names is the key of the prefix the build linked against.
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

# The Debian sources: exactly the .dsc files of the three versions the build script pins...
libs_script=$root/AstronomyLesson-$version/scripts/windows/cross-libs.sh
toolchain=$root/AstronomyLesson-$version/cmake/mingw-w64.cmake
expected=$(sed -n -E 's/^(qt|jpeg|gif)_source=([^=]+)=([0-9]+:)?(.+)$/\2_\4.dsc/p' "$libs_script" | sort)
[ "$(wc -l <<<"$expected")" -eq 3 ] || fail "cannot read the three pins of cross-libs.sh"
# And those of what the program folder takes from this machine's packages: Qt's Russian
# catalogue (qt6-translations), the GCC runtime DLLs (gcc-12, the sources gcc-mingw-w64 builds
# them from) and winpthreads (mingw-w64).
source_dsc() {
  local package
  package=$(dpkg -S "$(readlink -f "$1")" | sed 's/: .*//') || fail "no package holds $1"
  dpkg-query -W -f '${source:Package}_${source:Version}.dsc' "$package" | sed -E 's/_[0-9]+:/_/'
}
gcc_runtime=$(dpkg -S "$(readlink -f "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")" | sed 's/: .*//')
gcc_sources=$(dpkg-query -W -f '${Built-Using}' "$gcc_runtime" | sed -E 's/^([^ ]+) \(= ([^)]+)\)$/\1_\2.dsc/')
[[ $gcc_sources == gcc-*.dsc ]] || fail "$gcc_runtime names no gcc sources it was built from"
expected=$(printf '%s\n' $expected "$gcc_sources" \
  "$(source_dsc /usr/share/qt6/translations/qtbase_ru.qm)" \
  "$(source_dsc "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")" | sort)
got=$(cd "$root/debian" && ls *.dsc | sort)
[ "$got" = "$expected" ] || fail "the .dsc files are $got, the build pins $expected"
# Every file as Debian's signed index gave it (the .dsc files among them), and as its .dsc lists it.
(cd "$root/debian" && sha256sum --quiet -c debian-sources.sha256) ||
  fail "a source file differs from the hashes apt checked"
for dsc in $expected; do
  grep -q " $dsc\$" "$root/debian/debian-sources.sha256" || fail "no index hash for $dsc"
  sed -n '/^Checksums-Sha256:/,/^[^ ]/{s/^ \([0-9a-f]\{64\}\) [0-9]* \(.*\)$/\1  \2/p}' \
    "$root/debian/$dsc" >"$work/dsc.sha256"
  [ "$(wc -l <"$work/dsc.sha256")" -ge 2 ] || fail "$dsc lists no tarballs"
  (cd "$root/debian" && sha256sum --quiet -c "$work/dsc.sha256") || fail "a tarball of $dsc is wrong"
done
files=$(ls "$root/debian" | grep -v -x -e debian-sources.sha256 -e debian-sources.uris | sort)
listed=$(sed 's/^[0-9a-f]*  //' "$root/debian/debian-sources.sha256" | sort)
[ "$files" = "$listed" ] || fail "debian/ holds files the index does not list: $files"

# The key named is that of the archived script and toolchain, and of the prefix the build used.
key=$(cat "$libs_script" "$toolchain" | sha256sum | cut -c1-16)
grep -qx "Cross libraries' key: $key" "$root/BUILDING.txt" ||
  fail "BUILDING.txt does not name the key $key of the archived build script"
prefix=$(sed -n 's/^CMAKE_PREFIX_PATH:[A-Z]*=//p' "$build/CMakeCache.txt")
[ "$(basename "$prefix")" = "$key" ] ||
  fail "the build linked against $prefix, not the libraries of key $key"
echo "source archive: passed"
