#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs every test. The output ends with CTest's summary; the exit code is CTest's.
# Arguments go to ctest (for example -R lensdeck or -L desktop); LESSON_JOBS limits the compilers
# and tests run at once (default: every processor).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh" build run test
build="$top/build/test"
# The Debian package comes from a Release build of its own; the package tests check it.
deb=$("$top/scripts/package.sh")
# The benchmarks are built too, so that they keep compiling; they run only by hand.
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DLESSON_SANITIZE=ON -DLESSON_BENCH=ON \
  -DLESSON_PACKAGE_FILE="$deb" >/dev/null
jobs=${LESSON_JOBS:-$(nproc)}
cmake --build "$build" -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$top/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
cd "$build"
exec ctest --output-on-failure -j "$jobs" --timeout 600 "$@"
