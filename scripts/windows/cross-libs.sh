#!/usr/bin/env bash
# Builds the libraries the Windows programs link (Qt base, libjpeg-turbo, giflib) with mingw-w64
# from Debian's source packages, once, into a cache outside the source tree, and prints the folder
# they are installed in. The folder's name is a hash of this script and the toolchain file, which
# hold every version and flag, so a change to either builds afresh. The build goes to a temporary
# folder that is renamed into place only when complete: a half-built cache is never used.
#
#   cross-libs.sh      prints the prefix on stdout, progress and "cache: warm|cold" on stderr
#
# LESSON_WINDOWS_CACHE names the cache (default /var/cache/lesson-windows); LESSON_JOBS the number
# of compilers run at once (default: every processor).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
toolchain=$top/cmake/mingw-w64.cmake

# Debian bookworm's versions; the host's Qt is the same version, so its tools (moc, rcc, uic)
# serve the cross build.
qt_source=qt6-base=6.4.2+dfsg-10
jpeg_source=libjpeg-turbo=1:2.1.5-2
gif_source=giflib=5.2.1-2.5+deb12u1

cache=${LESSON_WINDOWS_CACHE:-/var/cache/lesson-windows}
jobs=${LESSON_JOBS:-$(nproc)}
key=$(cat "$0" "$toolchain" | sha256sum | cut -c1-16)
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

# --- Sources: apt with a list, state and cache of its own, so the system's lists stay untouched.
# apt checks the Sources index's signature and each file's hash; dpkg-source checks them again.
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
apt_options=(-q -o Dir::Etc::sourcelist=/dev/null -o "Dir::Etc::sourceparts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
  -o APT::Sandbox::User=root)
apt-get "${apt_options[@]}" update >"$tmp/apt.log" 2>&1 || { cat "$tmp/apt.log" >&2; exit 1; }
(cd "$tmp/src" &&
  apt-get "${apt_options[@]}" source --download-only "$qt_source" "$jpeg_source" "$gif_source" &&
  for dsc in *.dsc; do dpkg-source -x "$dsc"; done) >>"$tmp/apt.log" 2>&1 ||
  { cat "$tmp/apt.log" >&2; exit 1; }
say "sources fetched and unpacked"

cross_cmake=(cmake -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_INSTALL_PREFIX="$staged")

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

# --- giflib: the library is eight C files; its Makefile builds Unix shared objects only.
gif_dir=$(echo "$tmp"/src/giflib-*/)
gif_objects=()
for file in dgif_lib egif_lib gifalloc gif_err gif_font gif_hash openbsd-reallocarray quantize; do
  step giflib x86_64-w64-mingw32-gcc-posix -O2 -c "$gif_dir/$file.c" -o "$tmp/$file.o"
  gif_objects+=("$tmp/$file.o")
done
mkdir -p "$staged/lib" "$staged/include"
step giflib x86_64-w64-mingw32-ar rcs "$staged/lib/libgif.a" "${gif_objects[@]}"
cp "$gif_dir/gif_lib.h" "$staged/include/"
say "giflib built"

# --- libjpeg-turbo: static, with its SIMD code (nasm), the version-62 API as on Linux.
jpeg_dir=$(echo "$tmp"/src/libjpeg-turbo-*/)
step libjpeg "${cross_cmake[@]}" -S "$jpeg_dir" -B "$tmp/build-jpeg" -DENABLE_SHARED=OFF \
  -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=ON -DREQUIRE_SIMD=ON
step libjpeg cmake --build "$tmp/build-jpeg" -j "$jobs"
step libjpeg cmake --install "$tmp/build-jpeg"
say "libjpeg-turbo built"

# --- Qt base: Core, Gui, Widgets and the Windows platform plugin, shared, with its own copies of
# the third-party libraries it needs. Debian's tarball drops the Wintab headers, hence no tablet
# events; the Windows plugin does not link without Direct2D, so only its 1.1 backend is off; with
# OpenGL off, its dynamic OpenGL loading must be off too, or the plugin does not compile.
qt_dir=$(echo "$tmp"/src/qt6-base-*/)
qt_off=(sql network dbus opengl vulkan printsupport concurrent xml testlib zstd icu pkg_config
  dynamicgl tabletevent direct2d1_1 jpeg gif ico freetype sql_sqlite)
qt_bundled=(zlib png harfbuzz pcre2 doubleconversion libb2 textmarkdownreader)
qt_flags=(-DBUILD_SHARED_LIBS=ON -DQT_HOST_PATH=/usr
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DQT_BUILD_TESTS=OFF
  -DQT_BUILD_EXAMPLES=OFF -DFEATURE_widgets=ON -DFEATURE_accessibility=ON)
for feature in "${qt_off[@]}"; do qt_flags+=("-DFEATURE_$feature=OFF"); done
for library in "${qt_bundled[@]}"; do qt_flags+=("-DFEATURE_system_$library=OFF"); done
step qt-configure "${cross_cmake[@]}" -S "$qt_dir" -B "$tmp/build-qt" "${qt_flags[@]}"
say "Qt configured ($((SECONDS - started)) s so far), building with $jobs jobs"
step qt-build cmake --build "$tmp/build-qt" -j "$jobs"
step qt-install cmake --install "$tmp/build-qt"
say "Qt built"

# Complete: into place in one rename, which fails rather than merge into an existing folder.
mv -T "$staged" "$prefix"
complete=1
say "done in $((SECONDS - started)) s"
echo "$prefix"
