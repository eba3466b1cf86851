#!/usr/bin/env bash
# Under Wine on a real X server with openbox: both programs as the installer installs them,
# sharing the display through the session's record (a volatile registry key under a named mutex).
# Every step's size is read from X (xrandr) and from Windows (GetSystemMetrics) and printed.
#
#   display_session.sh <installer> <window_probe.exe> <scenario>
#
# Scenarios: lensdeck-closed-first (Lensdeck, then Sizeladder; Lensdeck closed first), killed (a
# Lensdeck ended by taskkill /F, then a new one), newest-killed (Sizeladder ended by taskkill /F
# while Lensdeck runs: Lensdeck notices at once and the display takes its size), two-monitors (a
# second monitor right of the primary one: the primary is switched, the other keeps its mode, the
# window stands centred on the primary, and both come back).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
installer=$1 probe_exe=$2 scenario=$3
source "$here/wine_lib.sh"
begin_test wine-display-session
trap end_wine_test EXIT
sizes=()

step() {
  expect_display "$1" "$2"
  sizes+=("$1")
  echo "  $2: $1"
}

# The session's record, as Windows keeps it: "present" or "absent" ("unreadable" where the
# registry could not be read).
record() {
  local keys
  keys=$(reg_key_exists 'HKCU\Software') || { echo unreadable; return; }
  if tr -d '\r' <<<"$keys" | grep -q 'AstronomyLesson display holders'; then
    echo present
  else
    echo absent
  fi
}

# X output $1 has the geometry $2 (a pattern); $3 says when.
expect_screen_output() {
  local attempt got
  for ((attempt = 0; attempt < 50; attempt++)); do
    got=$(output_geometries | tr ' ' '\n' | sed -n "s/^$1=//p")
    # shellcheck disable=SC2053
    [[ "$got" == $2 ]] && return 0
    sleep 0.1
  done
  fail "$1 is ${got:-off}, expected $2 ($3)"
}

start_window_manager
if [ "$scenario" = two-monitors ]; then
  # Before Wine starts, so that it sees both monitors from the first.
  xrandr --addmode DUMMY1 1920x1080 &&
    xrandr --output DUMMY1 --mode 1920x1080 --right-of DUMMY0 --output DUMMY0 --primary ||
    fail "the second monitor could not be set up"
fi
new_prefix 96
install_silently "$installer"
if [ "$scenario" = two-monitors ]; then
  expect_outputs "DUMMY0=1920x1080+0+0 DUMMY1=1920x1080+1920+0" "before"
else
  step 1920x1080 "before"
fi

case "$scenario" in
  lensdeck-closed-first)
    start_installed lensdeck
    lensdeck_pid=$program_pid
    find_window lensdeck_window "Телескопы"
    step 1152x864 "Lensdeck started"
    start_installed sizeladder
    sizeladder_pid=$program_pid
    find_window sizeladder_window "Структура"
    step 1024x768 "Sizeladder started"
    [ "$(record)" = present ] || fail "no session record while both run"
    press_keys "$lensdeck_window" Escape
    expect_exit "$lensdeck_pid" "Lensdeck closed with Esc"
    step 1024x768 "Lensdeck closed: Sizeladder's size stays"
    press_keys "$sizeladder_window" alt+F4
    expect_exit "$sizeladder_pid" "Sizeladder closed with Alt+F4"
    step 1920x1080 "Sizeladder closed"
    ;;
  killed)
    start_installed lensdeck
    killed_pid=$program_pid
    find_window window "Телескопы"
    step 1152x864 "Lensdeck started"
    wine taskkill /F /IM lensdeck.exe >"$work/taskkill.log" 2>&1 || fail "taskkill failed"
    for ((i = 0; i < 100; i++)); do kill -0 "$killed_pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$killed_pid" 2>/dev/null && fail "the killed Lensdeck still runs"
    step 1152x864 "Lensdeck killed: nothing restores"
    [ "$(record)" = present ] || fail "the killed program's record is gone"
    start_installed lensdeck
    find_window window "Телескопы"
    step 1152x864 "a new Lensdeck started"
    press_keys "$window" Escape
    expect_exit "$program_pid" "the new Lensdeck closed with Esc"
    step 1920x1080 "the new Lensdeck closed"
    ;;
  newest-killed)
    start_installed lensdeck
    lensdeck_pid=$program_pid
    find_window lensdeck_window "Телескопы"
    step 1152x864 "Lensdeck started"
    start_installed sizeladder
    killed_pid=$program_pid
    find_window sizeladder_window "Структура"
    step 1024x768 "Sizeladder started"
    wine taskkill /F /IM sizeladder.exe >"$work/taskkill.log" 2>&1 || fail "taskkill failed"
    for ((i = 0; i < 100; i++)); do kill -0 "$killed_pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$killed_pid" 2>/dev/null && fail "the killed Sizeladder still runs"
    step 1152x864 "Sizeladder killed: Lensdeck's size at once"
    press_keys "$lensdeck_window" Escape
    expect_exit "$lensdeck_pid" "Lensdeck closed with Esc"
    step 1920x1080 "Lensdeck closed"
    ;;
  two-monitors)
    start_installed lensdeck
    find_window window "Телескопы"
    # Windows itself moves a monitor beside the switched one up to it; Wine's display driver
    # leaves it where it stood, so only the monitor's own mode is checked here.
    expect_screen_output DUMMY0 1152x864+0+0 "Lensdeck started"
    expect_screen_output DUMMY1 "1920x1080+*" "Lensdeck started: the other monitor keeps its mode"
    echo "  Lensdeck started: $(output_geometries)"
    probe
    [ "${screen_w}x$screen_h" = 1152x864 ] || fail "GetSystemMetrics says ${screen_w}x$screen_h"
    expect_centred_above "Телескопы" 1152 864
    echo "  the window at $outer_x,$outer_y: centred on the primary monitor"
    press_keys "$window" Escape
    expect_exit "$program_pid" "Lensdeck closed with Esc"
    expect_outputs "DUMMY0=1920x1080+0+0 DUMMY1=1920x1080+1920+0" "Lensdeck closed"
    ;;
  *) fail "unknown scenario $scenario" ;;
esac
[ "$(record)" = absent ] || fail "the session record is left behind"
# Volatile: the record never reaches the prefix's registry files.
wineserver -w
if grep -q 'AstronomyLesson display holders' "$WINEPREFIX"/*.reg; then
  fail "the session record was written to disk"
fi
echo "display session under Wine, $scenario: $(IFS=,; echo "${sizes[*]}" | sed 's/,/ → /g'): passed"
