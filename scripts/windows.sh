#!/usr/bin/env bash
# Builds both programs for 64-bit Windows and packs them into an installer:
#
#   build/windows/AstronomyLesson-<version>-win64.exe   the NSIS installer
#   build/windows/program/                              the program folder it installs
#
# Installs the Debian packages that are missing, builds the cross libraries once into a cache
# outside the source tree (scripts/windows/cross-libs.sh), then cross-builds the programs, the
# test programs that run under Wine, and the installer.
#
#   bash scripts/windows.sh          builds
#   bash scripts/windows.sh test     builds, then runs the Windows tests under Wine (ctest)
#
# LESSON_JOBS limits the number of compilers and tests run at once (default: every processor).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
case "${1:-}" in
  '') groups=(build windows) ;;
  test) groups=(build windows test) ;;
  *) echo "usage: $0 [test]" >&2; exit 2 ;;
esac
"$top/scripts/deps.sh" "${groups[@]}"
jobs=${LESSON_JOBS:-$(nproc)}
prefix=$("$top/scripts/windows/cross-libs.sh")

build=$top/build/windows
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix" -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DLESSON_SANITIZE=OFF \
  -DLESSON_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs"
rm -rf "$build/program"
cmake --install "$build" --prefix "$build/program" >/dev/null
rm -f "$build"/AstronomyLesson-*-win64.exe
(cd "$build" && cpack -G NSIS >"$build/cpack.log" 2>&1) ||
  { cat "$build/cpack.log" >&2; echo "windows.sh: cpack failed" >&2; exit 1; }
installer=$(echo "$build"/AstronomyLesson-*-win64.exe)
echo "windows.sh: $installer ($(du -k "$installer" | cut -f1) KiB), program folder $build/program"

[ "${1:-}" = test ] || exit 0
cd "$build"
exec ctest --output-on-failure -j "$jobs" --timeout 600
