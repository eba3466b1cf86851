#!/usr/bin/env bash
# Builds the libraries the Windows programs link (Qt base, libjpeg-turbo, giflib) with mingw-w64's
# compilers from Debian 13's source packages, which scripts/windows/cross-sources.sh fetched into the folder
# given, once, into a cache outside the source tree, and prints the folder they are installed in.
# The Qt tools that the cross build and the programs' build run (moc, rcc, uic, syncqt,
# cmake_automoc_parser, tracegen) are built first for the build machine from the same Qt source,
# into <prefix>/host, so the host's own Qt, of whatever version, plays no part. The Windows headers
# and runtime are the suite's mingw-w64, unpacked into <prefix>/mingw (see cmake/mingw-w64.cmake).
# Qt's Russian catalogue goes to <prefix>/translations, from the suite's qt6-translations-l10n; each source's
# Debian copyright file to <prefix>/share/lesson/licences and the versions to
# <prefix>/share/lesson/versions.txt. The folder's name is a hash of this script, the toolchain file
# and the hashes of the sources, so a change to any of them builds afresh. The build goes to a
# temporary folder that is renamed into place only when complete: a half-built cache is never used.
#
#   cross-libs.sh <sources folder>   prints the prefix on stdout, progress and "cache: warm|cold"
#                                    on stderr
#
# LESSON_WINDOWS_CACHE names the cache (default /var/cache/lesson-windows); LESSON_JOBS the number
# of compilers run at once (default: every processor).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
toolchain=$top/cmake/mingw-w64.cmake
sources=${1:?usage: cross-libs.sh <sources folder from cross-sources.sh>}

cache=${LESSON_WINDOWS_CACHE:-/var/cache/lesson-windows}
jobs=${LESSON_JOBS:-$(nproc)}
key=$(cat "$0" "$toolchain" "$sources/source/debian-sources.sha256" \
  "$sources/source/debian-binaries.sha256" | sha256sum | cut -c1-16)
prefix=$cache/$key

say() { echo "cross-libs: $*" >&2; }

mkdir -p "$cache"
# One build per key at a time; a second run waits and then finds the cache warm.
exec {lock}>"$cache/.lock-$key"
flock "$lock"
if [ -d "$prefix" ]; then
  say "cache: warm ($prefix)"
  echo "$prefix"
  exit 0
fi
say "cache: cold, building into $prefix"
started=$SECONDS
# Left by a build of this key that was killed: no other can be running while the lock is held.
rm -rf "$cache/.building-$key".*

tmp=$(mktemp -d "$cache/.building-$key.XXXXXX")
# A failed build is removed, unless LESSON_KEEP_FAILED is set to look into it.
complete=
clean_up() {
  if [ -z "$complete" ] && [ -n "${LESSON_KEEP_FAILED:-}" ]; then
    say "kept $tmp"
  else
    rm -rf "$tmp"
  fi
}
trap clean_up EXIT
staged=$tmp/prefix
mkdir -p "$staged" "$tmp/src"

# --- Sources: unpacked with Debian's patches applied; dpkg-source checks each tarball's hash.
# Each into a folder of its source name.
for dsc in "$sources"/source/*.dsc; do
  dpkg-source -x "$dsc" "$tmp/src/$(sed -n 's/^Source: //p' "$dsc")" >>"$tmp/unpack.log" 2>&1 ||
    { cat "$tmp/unpack.log" >&2; exit 1; }
done
# The binary packages taken as built must be built from the sources fetched: the compiled
# catalogues from the translations, the Windows headers and runtime from mingw-w64.
for deb in "$sources"/binary/*.deb; do
  from=$(dpkg-deb -f "$deb" Source)
  from=${from%% *}
  dsc=$(echo "$sources/source/${from}_"*.dsc)
  [ "$(dpkg-deb -f "$deb" Version)" = "$(sed -n 's/^Version: //p' "$dsc")" ] ||
    { say "$(basename "$deb") is not built from $(basename "$dsc")"; exit 1; }
done
dpkg-deb -x "$sources"/binary/qt6-translations-l10n_*.deb "$tmp/l10n"
mingw=$staged/mingw
for deb in "$sources"/binary/mingw-w64-*.deb; do dpkg-deb -x "$deb" "$mingw"; done
say "sources unpacked"

cross_cmake=(cmake -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DLESSON_MINGW_ROOT="$mingw"
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$staged")

# Runs a build step with its output in a log, shown only when it fails.
step() {
  local log=$tmp/$1.log
  shift
  "$@" >"$log" 2>&1 || {
    grep -E -m 20 -A 3 '(error|Error|ERROR)[: ]' "$log" >&2 || tail -n 60 "$log" >&2
    say "failed: $*"
    exit 1
  }
}

# --- The Qt tools for the build machine, from the same source: Qt Core and the tools, nothing of
# the GUI (uic is built all the same: it needs only Core). The third-party libraries are Qt's own
# copies, so the tools are the same whatever the build machine has installed.
qt_dir=$tmp/src/qt6-base
host=$staged/host
host_off=(gui widgets network sql xml dbus testlib concurrent printsupport opengl icu glib zstd
  journald libudev backtrace androiddeployqt)
host_bundled=(zlib pcre2 doubleconversion libb2)
# Both Qt builds compile their sources in batches (Qt's unity build): a third less processor time.
host_flags=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$host" -DQT_BUILD_TESTS=OFF
  -DQT_BUILD_EXAMPLES=OFF -DQT_GENERATE_SBOM=OFF -DQT_UNITY_BUILD=ON)
for feature in "${host_off[@]}"; do host_flags+=("-DFEATURE_$feature=OFF"); done
for library in "${host_bundled[@]}"; do host_flags+=("-DFEATURE_system_$library=OFF"); done
step qt-host-configure cmake -G Ninja -S "$qt_dir" -B "$tmp/build-host" "${host_flags[@]}"
step qt-host-build cmake --build "$tmp/build-host" -j "$jobs"
step qt-host-install cmake --install "$tmp/build-host"
say "Qt's host tools built ($((SECONDS - started)) s so far)"

# --- giflib: the library is eight C files; its Makefile builds Unix shared objects only, so a
# CMake project of those files builds it with the toolchain file.
gif_dir=$tmp/src/giflib
cat >"$tmp/giflib.cmake" <<'CMAKE'
cmake_minimum_required(VERSION 3.16)
project(giflib C)
add_library(gif STATIC dgif_lib.c egif_lib.c gifalloc.c gif_err.c gif_font.c gif_hash.c
            openbsd-reallocarray.c quantize.c)
install(TARGETS gif ARCHIVE DESTINATION lib)
install(FILES gif_lib.h DESTINATION include)
CMAKE
cp "$tmp/giflib.cmake" "$gif_dir/CMakeLists.txt"
step giflib "${cross_cmake[@]}" -S "$gif_dir" -B "$tmp/build-gif"
step giflib cmake --build "$tmp/build-gif" -j "$jobs"
step giflib cmake --install "$tmp/build-gif"
say "giflib built"

# --- libjpeg-turbo: static, with its SIMD code (nasm), the version-62 API as on Linux.
jpeg_dir=$tmp/src/libjpeg-turbo
step libjpeg "${cross_cmake[@]}" -S "$jpeg_dir" -B "$tmp/build-jpeg" -DENABLE_SHARED=OFF \
  -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=ON -DREQUIRE_SIMD=ON
step libjpeg cmake --build "$tmp/build-jpeg" -j "$jobs"
step libjpeg cmake --install "$tmp/build-jpeg"
say "libjpeg-turbo built"

# --- Qt base: Core, Gui, Widgets and the Windows platform plugin, shared, with its own copies of
# the third-party libraries it needs. Debian's tarball drops the Wintab headers, hence no tablet
# events; the Windows plugin does not link without Direct2D, so only its 1.1 backend is off; with
# OpenGL off, its dynamic OpenGL loading must be off too, or the plugin does not compile. Qt 6.8's
# stack hardening is off: Debian 12's mingw-w64 GCC fails on stack clash protection with an
# internal error in its Windows unwind tables, and its runtime lacks the stack protector's
# __stack_chk_fail; off on Debian 13 too, so both build the same libraries.
qt_off=(sql network dbus opengl vulkan printsupport concurrent xml testlib zstd icu pkg_config
  dynamicgl tabletevent direct2d1_1 jpeg gif ico freetype sql_sqlite stack_clash_protection
  stack_protector)
qt_bundled=(zlib png harfbuzz pcre2 doubleconversion libb2 textmarkdownreader)
qt_flags=(-DBUILD_SHARED_LIBS=ON -DQT_HOST_PATH="$host" -DQT_HOST_PATH_CMAKE_DIR="$host/lib/cmake"
  -DQT_GENERATE_SBOM=OFF -DQT_BUILD_TESTS=OFF -DQT_UNITY_BUILD=ON
  -DQT_BUILD_EXAMPLES=OFF -DFEATURE_widgets=ON -DFEATURE_accessibility=ON)
for feature in "${qt_off[@]}"; do qt_flags+=("-DFEATURE_$feature=OFF"); done
for library in "${qt_bundled[@]}"; do qt_flags+=("-DFEATURE_system_$library=OFF"); done
step qt-configure "${cross_cmake[@]}" -S "$qt_dir" -B "$tmp/build-qt" "${qt_flags[@]}"
say "Qt configured ($((SECONDS - started)) s so far), building with $jobs jobs"
step qt-build cmake --build "$tmp/build-qt" -j "$jobs"
step qt-install cmake --install "$tmp/build-qt"
say "Qt built"

# Qt's Russian catalogue, compiled, as the suite ships it; the Debian copyright file of each source
# package, which is that of the binary packages built from it; and the versions built.
mkdir -p "$staged/translations" "$staged/share/lesson/licences"
cp "$tmp/l10n/usr/share/qt6/translations/qtbase_ru.qm" "$staged/translations/"
for dsc in "$sources"/source/*.dsc; do
  name=$(sed -n 's/^Source: //p' "$dsc")
  version=$(sed -n 's/^Version: //p' "$dsc")
  echo "$name $version" >>"$staged/share/lesson/versions.txt"
  cp "$tmp/src/$name/debian/copyright" "$staged/share/lesson/licences/$name.txt"
done
# Complete: into place in one rename, which fails rather than merge into an existing folder.
mv -T "$staged" "$prefix"
complete=1
say "done in $((SECONDS - started)) s"
echo "$prefix"
