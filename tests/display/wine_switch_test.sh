#!/usr/bin/env bash
# Cross-builds the display library and its Windows test program with mingw-w64 into <work dir>,
# then runs the program under Wine on a private Xorg dummy server, confirming with xrandr every size
# the program sees. The Wine prefix is kept in <work dir>: its first start takes a while.
#
#   wine_switch_test.sh <source dir> <work dir>
#
# Exits 77 (a skip for CTest) when mingw-w64 or Wine is missing, unless CI is set.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)

export WINEDEBUG=-all WINEARCH=win64
# No Mono or Gecko: nothing here needs them, and Wine would offer to download them.
export WINEDLLOVERRIDES="mscoree,mshtml="

# The far end of the program's stdin/stdout, run inside with-x.sh: answers each "check W H".
if [ "${1:-}" = --drive ]; then
  exe=$2
  trap 'wineserver -k 2>/dev/null' EXIT
  coproc program { wine "$exe" 2>&1; }
  # Bash forgets the coprocess's variables once it ends; keep what is needed.
  program_pid=$program_PID
  exec {from_program}<&"${program[0]}" {to_program}>&"${program[1]}"
  while IFS= read -r line <&"$from_program"; do
    line=${line%$'\r'}
    case "$line" in
      "check "*)
        read -r _ width height <<<"$line"
        query=$(xrandr --query)
        screen=$(sed -n 's/.* current \([0-9]*\) x \([0-9]*\),.*/\1x\2/p' <<<"$query")
        output=$(sed -n 's/^[^ ]* connected \(primary \)\{0,1\}\([0-9x+]*\).*/\2/p' <<<"$query")
        if [ "$screen" = "${width}x${height}" ] && [ "$output" = "${width}x${height}+0+0" ]; then
          echo "  xrandr agrees: screen $screen, output $output"
          echo agree >&"$to_program"
        else
          echo "  xrandr disagrees: screen $screen, output $output"
          echo "xrandr says screen $screen, output $output" >&"$to_program"
        fi
        ;;
      *) echo "$line" ;;
    esac
  done
  wait "$program_pid"
  exit $?
fi

[ $# -eq 2 ] || { echo "usage: $0 <source dir> <work dir>" >&2; exit 2; }
src=$1
work=$2

cannot_run() {
  if [ -n "${CI:-}" ]; then
    echo "wine_switch_test: $1 (CI is set, so this is a failure, not a skip)" >&2
    exit 1
  fi
  echo "wine_switch_test: skipped: $1" >&2
  exit 77
}
command -v x86_64-w64-mingw32-g++-posix >/dev/null ||
  cannot_run "no mingw-w64 (g++-mingw-w64-x86-64-posix)"
command -v wine >/dev/null || cannot_run "no Wine (packages wine, wine64)"

mkdir -p "$work"
if ! cmake -S "$src" -B "$work/build" -DCMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DLESSON_PROGRAMS=OFF -DLESSON_SANITIZE=OFF -DLESSON_BENCH=OFF \
    -DLESSON_TESTS=ON >"$work/configure.log" 2>&1; then
  cat "$work/configure.log" >&2
  exit 1
fi
cmake --build "$work/build" --target display_windows_test -j 4 || exit 1
exe=$work/build/tests/display/display_windows_test.exe

export WINEPREFIX=$work/wine-prefix
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Creating the Wine prefix $WINEPREFIX"
  DISPLAY= wineboot -i >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log" >&2; exit 1; }
  wineserver -w
fi

exec "$here/../support/with-x.sh" xorg -- "$0" --drive "$exe"
