#!/usr/bin/env bash
# Under Wine on a real X server with openbox: both programs as the installer installs them,
# sharing the display through the session's record (a volatile registry key under a named mutex).
# Every step's size is read from X (xrandr) and from Windows (GetSystemMetrics) and printed.
#
#   display_session.sh <installer> <window_probe.exe> <scenario>
#
# Scenarios: lensdeck-closed-first (Lensdeck, then Sizeladder; Lensdeck closed first), killed (a
# Lensdeck ended by taskkill /F, then a new one).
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

# The session's record, as Windows keeps it: "present" or "absent".
record() {
  if wine reg query 'HKCU\Software' 2>/dev/null | tr -d '\r' | grep -q 'AstronomyLesson display holders'; then
    echo present
  else
    echo absent
  fi
}

start_window_manager
new_prefix 96
install_silently "$installer"
step 1920x1080 "before"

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
  *) fail "unknown scenario $scenario" ;;
esac
[ "$(record)" = absent ] || fail "the session record is left behind"
# Volatile: the record never reaches the prefix's registry files.
wineserver -w
if grep -q 'AstronomyLesson display holders' "$WINEPREFIX"/*.reg; then
  fail "the session record was written to disk"
fi
echo "display session under Wine, $scenario: $(IFS=,; echo "${sizes[*]}" | sed 's/,/ → /g'): passed"
