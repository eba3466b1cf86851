#!/usr/bin/env bash
# End to end: the programs ended in ways other than their own close, on a real X server with
# openbox. Each step's display size is read with xrandr; the time from the end to the display's
# new size is printed.
#
#   display_ends.sh <lensdeck> <sizeladder> <scenario>
#
# Scenarios: newest-killed (Lensdeck, then Sizeladder killed while Lensdeck runs: the display takes
# Lensdeck's size at once), oldest-killed (Sizeladder, then Lensdeck; Sizeladder killed: Lensdeck's
# size stays; the last to close brings back the size from before the first),
# windowclose-lensdeck, windowclose-sizeladder (another client destroys the window: the program
# ends as a close ends it), xkill-lensdeck, xkill-sizeladder (the server drops the toolkit's
# connection: the program restores the display over its own before it exits).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
lensdeck=$1 sizeladder=$2 scenario=$3
source "$here/lib.sh"
begin_test display-ends

source "$here/two_programs.sh"

now_ms() { date +%s%3N; }

# The display becomes $1 after the end at $2 (milliseconds); $3 says what happened.
expect_display_since() {
  expect_screen "$1" "$3"
  echo "  $3: $1 after $(($(now_ms) - $2)) ms at most"
}

# Waits for process $1 to end; its status goes into $status.
wait_end() {
  local pid=$1
  for ((i = 0; i < 100; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "the program did not end ($2)"
  wait "$pid"
  status=$?
}

start_window_manager
[ "$(screen_size)" = 1920x1080 ] || fail "the server started at $(screen_size)"

case "$scenario" in
  newest-killed)
    start lensdeck && expect_screen 1152x864 "Lensdeck started"
    start sizeladder && expect_screen 1024x768 "Sizeladder started"
    at=$(now_ms)
    kill -KILL "${pid_of[sizeladder]}"
    expect_display_since 1152x864 "$at" "Sizeladder killed: Lensdeck's size"
    close lensdeck && expect_screen 1920x1080 "Lensdeck closed"
    ;;
  oldest-killed)
    start sizeladder && expect_screen 1024x768 "Sizeladder started"
    start lensdeck && expect_screen 1152x864 "Lensdeck started"
    kill -KILL "${pid_of[sizeladder]}"
    wait "${pid_of[sizeladder]}" 2>/dev/null
    sleep 0.5
    expect_screen 1152x864 "Sizeladder killed: Lensdeck's size stays"
    close lensdeck && expect_screen 1920x1080 "Lensdeck closed: the size from before the first"
    ;;
  windowclose-lensdeck | windowclose-sizeladder)
    program=${scenario#windowclose-}
    start "$program"
    at=$(now_ms)
    xdotool windowclose "${window_of[$program]}" || fail "xdotool windowclose"
    expect_display_since 1920x1080 "$at" "the window destroyed by another client"
    wait_end "${pid_of[$program]}" "window destroyed"
    [ "$status" -eq 0 ] || fail "$program ended with status $status once its window was destroyed"
    ;;
  xkill-lensdeck | xkill-sizeladder)
    program=${scenario#xkill-}
    start "$program"
    at=$(now_ms)
    xkill -id "${window_of[$program]}" >/dev/null || fail "xkill"
    expect_display_since 1920x1080 "$at" "the toolkit's connection killed"
    wait_end "${pid_of[$program]}" "connection killed"
    [ "$status" -eq 0 ] || [ "$status" -eq 1 ] ||
      fail "$program ended with status $status once its connection was killed"
    echo "  $program ended with status $status"
    ;;
  *) fail "unknown scenario $scenario" ;;
esac
xprop -root _ASTRONOMY_LESSON_DISPLAY_HOLDERS | grep -q 'not found' ||
  fail "the session record is left behind: $(xprop -root _ASTRONOMY_LESSON_DISPLAY_HOLDERS)"
echo "display end $scenario: passed"
