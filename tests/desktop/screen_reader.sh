#!/usr/bin/env bash
# End to end: both programs as a screen reader follows them through AT-SPI, on a real X server with
# openbox, in a session of its own (run under dbus-run-session). Each program is worked with the
# mouse as a seeing user works it; after each step screen_reader.py reads the window's whole tree
# and holds it against its table of what must be read then.
#
#   screen_reader.sh <lensdeck> <sizeladder>
#
# Lensdeck: the start, then the section «Пример» clicked. Sizeladder: the start, a drop that swaps
# two tiles, the check, the clear, the help panel opened and closed again, then a short seeded run
# of random steps (SCREEN_READER_SEED, 26 unless set).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
lensdeck=$1 sizeladder=$2
source "$here/lib.sh"
source "$here/sizeladder_checks.sh"
begin_test screen-reader

[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || fail "no session bus: run this under dbus-run-session"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "no pyatspi (package python3-pyatspi)"
# No screen reader is running to ask the programs for their accessibility; the toolkit is told to
# give it all the same.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

reads() {
  /usr/bin/python3 "$here/screen_reader.py" "$1" "$2" || fail "$1: what is read at «$2»"
}

start_window_manager

"$lensdeck" >"$work/lensdeck.log" 2>&1 &
pid=$!
pids+=("$pid")
find_window window "Телескопы"
read_client_geometry "$window"
reads lensdeck start
click "$window" 335 710  # «Пример»
reads lensdeck example
press_keys "$window" Escape
expect_exit "$pid" "Lensdeck closed with Esc"

"$sizeladder" >"$work/sizeladder.log" 2>&1 &
pid=$!
pids+=("$pid")
find_window window "Структура"
read_client_geometry "$window"
reads sizeladder start
drag 432 89 432 169  # «Вселенная» onto slot 2
reads sizeladder dropped
click "$window" 756 512  # «проверить»
reads sizeladder checked
click "$window" 620 512  # «очистить»
reads sizeladder cleared
click "$window" 52 512  # «?»
reads sizeladder help
click "$window" 752 404  # «закрыть»
reads sizeladder cleared
# A short seeded run of random drags, checks and clears, read after every step.
/usr/bin/python3 "$here/screen_reader.py" sizeladder random "${SCREEN_READER_SEED:-26}" 12 ||
  fail "Sizeladder: the random run (seed ${SCREEN_READER_SEED:-26})"
press_keys "$window" alt+F4
expect_exit "$pid" "Sizeladder closed with Alt+F4"
echo "screen reader: passed"
