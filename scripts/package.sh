#!/usr/bin/env bash
# Builds the Debian package of both programs: a Release build of the two programs with Debian's
# hardening flags, packed by CPack. Prints the path of the .deb.
#   package.sh [build-dir]      (default: build/package; LESSON_JOBS=n limits parallel jobs)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh" build run package >&2
build=$(realpath -m "${1:-$top/build/package}")
# dpkg-buildflags maps the current folder out of the file names the compiler records.
cd "$top"
# The package's time stamps (its members' and its files') are the commit's time, so that two
# builds of one commit give the same bytes; a tree without git history takes the time of its
# CMakeLists.txt.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$top" log -1 --format=%ct 2>/dev/null ||
  stat -c %Y "$top/CMakeLists.txt")}
export SOURCE_DATE_EPOCH

# Debian's flags for a package: hardening in full, but no debug information, since the
# executables are stripped. CMake takes the preprocessor flags with the compiler's.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP=-g
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
export CXXFLAGS LDFLAGS

# Only the two programs are built; packing then installs them without building anything else.
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DLESSON_TESTS=OFF -DLESSON_BENCH=OFF \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >&2
cmake --build "$build" --target lensdeck sizeladder -j "${LESSON_JOBS:-$(nproc)}" >&2
(cd "$build" && cpack -G DEB >&2)
deb=$(find "$build" -maxdepth 1 -name '*.deb' -newer "$build/CPackConfig.cmake" -print -quit)
[ -n "$deb" ] || { echo "package.sh: cpack made no package" >&2; exit 1; }
echo "$deb"
