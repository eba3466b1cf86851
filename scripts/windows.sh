#!/usr/bin/env bash
# Builds both programs for 64-bit Windows and packs them into an installer and an MSI:
#
#   build/windows/AstronomyLesson-<version>-win64.exe   the NSIS installer
#   build/windows/AstronomyLesson-<version>-win64.msi   the MSI, for Group Policy
#   build/windows/program/                              the program folder it installs
#   build/windows/AstronomyLesson-<version>-sources.tar  the sources of all it holds
#   build/windows/SHA256SUMS                            the checksums of the three
#
# Installs the Debian packages that are missing, fetches Debian 13's current source packages of the
# libraries and this machine's gcc source of the compiler's runtime DLLs
# (scripts/windows/cross-sources.sh), builds Qt's tools for this machine and the cross
# libraries from them once into a cache outside the source tree (scripts/windows/cross-libs.sh),
# then cross-builds the programs, the test programs that run under Wine, and the installer. The
# result is the same on a Debian 12 and a Debian 13 machine: the host's own Qt plays no part.
#
#   bash scripts/windows.sh                builds
#   bash scripts/windows.sh test [args]    builds, then runs the Windows tests (ctest, with the
#                                          arguments given, such as -L wine or -R windows.msi)
#
# LESSON_JOBS limits the number of compilers and tests run at once (default: every processor).
# LESSON_SIGN_PKCS12 names a code-signing certificate with its key: the programs, the installer
# and the MSI are then signed and verified (scripts/windows/sign.sh says how); unset, nothing is.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
case "${1:-}" in
  '') groups=(build windows) ;;
  test) groups=(build windows test) ;;
  *) echo "usage: $0 [test [ctest arguments]]" >&2; exit 2 ;;
esac
"$top/scripts/deps.sh" "${groups[@]}"
jobs=${LESSON_JOBS:-$(nproc)}
# Every time stamp in what is built (the programs' PE headers, the files' times in both packers,
# the MSI's summary, the source archive) is the commit's time, so that two builds of one commit
# give the same bytes.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$top" log -1 --format=%ct)}
export SOURCE_DATE_EPOCH
sources=$("$top/scripts/windows/cross-sources.sh")
prefix=$("$top/scripts/windows/cross-libs.sh" "$sources")
# The sources of the compiler's runtime DLLs, which come from this machine's own compiler.
host_sources=$("$top/scripts/windows/cross-sources.sh" host)

build=$top/build/windows
# A build folder configured against other cross libraries starts afresh: the compiler flags that
# the toolchain file derives from them are read at the first configure only.
if [ -f "$build/CMakeCache.txt" ] &&
  [ "$(sed -n 's/^CMAKE_PREFIX_PATH:[A-Z]*=//p' "$build/CMakeCache.txt")" != "$prefix" ]; then
  rm -rf "$build"
fi
# Qt 6.8 loads its plugins' CMake packages only when asked: the folder needs the Windows platform
# plugin's and the style's targets.
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix" -DQT_HOST_PATH="$prefix/host" \
  -DQT_HOST_PATH_CMAKE_DIR="$prefix/host/lib/cmake" -DLESSON_WINDOWS_LIBS="$prefix" \
  -DLESSON_MINGW_ROOT="$prefix/mingw" -DLESSON_QTBASE_RU_QM="$prefix/translations/qtbase_ru.qm" \
  -DLESSON_HOST_SOURCES="$host_sources" -DQT_SKIP_AUTO_PLUGIN_INCLUSION=OFF -DLESSON_SANITIZE=OFF \
  -DLESSON_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs"
rm -rf "$build/program"
cmake --install "$build" --prefix "$build/program" >/dev/null
rm -f "$build"/AstronomyLesson-*-win64.exe "$build"/AstronomyLesson-*-win64.msi "$build/SHA256SUMS"
(cd "$build" && cpack -G NSIS >"$build/cpack.log" 2>&1) ||
  { cat "$build/cpack.log" >&2; echo "windows.sh: cpack failed" >&2; exit 1; }
installer=$(echo "$build"/AstronomyLesson-*-win64.exe)
version=${installer##*/AstronomyLesson-}
version=${version%-win64.exe}
echo "windows.sh: $installer ($(du -k "$installer" | cut -f1) KiB), program folder $build/program"

# The MSI of the same folder, for Group Policy; signed, like the rest, when a certificate is given.
msi=$build/AstronomyLesson-$version-win64.msi
rm -f "$msi"
"$top/scripts/windows/msi.sh" "$build/program" "$build/packaging/windows" "$version" "$msi"
"$top/scripts/windows/sign.sh" "$msi"
echo "windows.sh: $msi ($(du -k "$msi" | cut -f1) KiB)"

# The sources owed with the installer: the project at the built commit, the Debian source packages
# the cross libraries were built from, as fetched, and how all of it was built, in one archive.
git -C "$top" rev-parse --verify -q HEAD >/dev/null ||
  { echo "windows.sh: the source archive needs the project's git history" >&2; exit 1; }
commit=$(git -C "$top" rev-parse HEAD)
# A work tree with changes not committed is built as it is: its archive holds a commit of the
# whole work tree (files git ignores aside) on top of HEAD, which the archive names.
tree=$("$top/scripts/windows/work-tree.sh")
if [ "$tree" != "$(git -C "$top" rev-parse "HEAD^{tree}")" ]; then
  commit=$(GIT_AUTHOR_NAME=windows.sh GIT_AUTHOR_EMAIL=windows.sh@localhost \
    GIT_COMMITTER_NAME=windows.sh GIT_COMMITTER_EMAIL=windows.sh@localhost \
    GIT_AUTHOR_DATE="@$SOURCE_DATE_EPOCH +0000" GIT_COMMITTER_DATE="@$SOURCE_DATE_EPOCH +0000" \
    git -C "$top" commit-tree -p HEAD -m "The work tree windows.sh built" "$tree")
  echo "windows.sh: the work tree has changes not committed; the source archive holds it as $commit" >&2
fi
archive=$build/AstronomyLesson-$version-sources.tar
stage=$build/sources-stage
name=AstronomyLesson-$version-sources
rm -rf "$stage" "$archive"
mkdir -p "$stage/$name/debian"
git -C "$top" archive --prefix="AstronomyLesson-$version/" "$commit" | tar -x -C "$stage/$name"
cp "$sources"/source/* "$stage/$name/debian/"
(cd "$host_sources" && cp -t "$stage/$name/debian/" host-sources.* $(sed 's/^[0-9a-f]*  //' host-sources.sha256))
{
  cat <<TEXT
The sources of the Windows build of Lensdeck and Sizeladder (AstronomyLesson-$version-win64.exe)

Commit: $commit
Cross libraries' key: $(basename "$prefix")

AstronomyLesson-$version/ is the project's source at that commit (git archive), GPL-3.0-or-later.
debian/ holds the Debian 13 (trixie) source packages that the libraries in the program folder were
built from, as fetched from Debian's archive: each .dsc with its tarballs. debian-sources.uris
says where each file came from, with the SHA256 that Debian's signed Sources index gives for it;
debian-sources.sha256 lists the same hashes for sha256sum -c. Qt's Russian catalogue compiled
into the programs (qtbase_ru.qm) is taken as Debian built it from the qt6-translations source
here, from its binary package qt6-translations-l10n: debian-binaries.uris and
debian-binaries.sha256 say which file that was. So are the Windows headers and runtime libraries
everything was compiled against, libwinpthread-1.dll among them: mingw-w64-common and
mingw-w64-x86-64-dev, built from the mingw-w64 source here. The compiler's runtime DLLs
(libstdc++-6.dll, libgcc_s_seh-1.dll) are those of the build machine's mingw-w64 compiler, which
gcc-mingw-w64 builds from the sources of $(sed 's/ /=/' "$host_sources/versions.txt" | paste -sd' '): that
source package is here too, from the build machine's own release, with its hashes and addresses in
host-sources.sha256 and host-sources.uris. SOURCES.txt in the program folder says which licence
covers each file shipped.

How it was built ($(. /etc/os-release && echo "$PRETTY_NAME")):
- The libraries: AstronomyLesson-$version/scripts/windows/cross-libs.sh, the exact script, with
  every configure option; it unpacks each source package with dpkg-source -x (Debian's patches
  applied), builds Qt's tools (moc, rcc, uic) for the build machine from the same Qt source, and
  builds the libraries with those and the toolchain file
  AstronomyLesson-$version/cmake/mingw-w64.cmake. The cross libraries' key above is the first 16
  hex digits of the SHA256 of those two files, debian/debian-sources.sha256 and
  debian/debian-binaries.sha256, in that order.
- The programs, their folder and the installer: AstronomyLesson-$version/scripts/windows.sh.
- The Debian packages of the toolchain that built them:
TEXT
  dpkg-query -W -f '    ${Package} ${Version}\n' g++-mingw-w64-x86-64-posix \
    gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev cmake ninja-build \
    nasm g++ gcc-mingw-w64-x86-64-posix-runtime nsis msitools wixl
} >"$stage/$name/BUILDING.txt"
tar -C "$stage" --sort=name --owner=0 --group=0 --numeric-owner \
  --mtime="@$SOURCE_DATE_EPOCH" -cf "$archive" "$name"
rm -rf "$stage"
echo "windows.sh: $archive ($(du -k "$archive" | cut -f1) KiB), the sources owed with the installer"

# The checksums of what is published, for the administrator who copies the files around.
(cd "$build" && sha256sum "$(basename "$installer")" "$(basename "$msi")" "$(basename "$archive")" \
  >SHA256SUMS)
echo "windows.sh: $build/SHA256SUMS"

[ "${1:-}" = test ] || exit 0
shift
cd "$build"
exec ctest --output-on-failure -j "$jobs" --timeout 600 "$@"
