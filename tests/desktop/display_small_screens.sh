#!/usr/bin/env bash
# End to end: the programs on screens that lack their size, on the dummy Xorg server with the mode
# list that tests/support/xorg-dummy-<screen>.conf gives (WITH_X_CONFIG), with openbox.
#
#   display_small_screens.sh <lensdeck> <sizeladder> <screen>
#
# Screens: panel (1366x768 alone: Lensdeck's window is 12 pixels too tall for it, no mode holds it
# and the dummy driver refuses to scale, so the largest mode stays, the teacher is told, and the
# title bar and «выход» stay on the screen; Sizeladder's window fits the panel), small (1024x768
# and 800x600, at 800x600 when the programs start: Lensdeck takes the largest, 1024x768, tells the
# teacher and keeps «выход» on the screen; Sizeladder takes its own 1024x768), no-lesson-size
# (1920x1080 and 1280x1024: both take 1280x1024, the smallest mode that holds their windows, and
# stand centred on it). Each program closes the usual way and the size found comes back.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
lensdeck=$1 sizeladder=$2 screen=$3
source "$here/lib.sh"
begin_test display-small-screens

source "$here/two_programs.sh"
declare -A cut_title_of
cut_title_of=([lensdeck]="Телескопы: размер экрана" [sizeladder]="Структура: размер экрана")

# Whether a window titled $1 is on the screen.
has_window() {
  local want id
  want="_NET_WM_NAME = $(hex_bytes "$1")"
  for id in $(client_windows); do
    [ "$(xprop -id "$id" -notype -f _NET_WM_NAME 8x _NET_WM_NAME 2>/dev/null)" = "$want" ] &&
      return 0
  done
  return 1
}

# Program $1 is shown whole, centred on a screen of size $2, and no message is shown.
expect_whole() {
  local program=$1 size=$2
  expect_screen "$size" "$program started"
  expect_centred "${window_of[$program]}" "${size%x*}" "${size#*x}"
  # The message would come right after the window is shown; the window has settled by now.
  sleep 0.5
  has_window "${cut_title_of[$program]}" && fail "$program told the teacher its window is cut"
  echo "  $program: $size, the window whole and centred"
}

# Program $1 is cut on a screen of size $2: the teacher is told, and the title bar and the client
# rectangle $3 (x,y,w,h: «выход», or the top row) stay on the screen.
expect_cut() {
  local program=$1 size=$2 keep=$3 width=${2%x*} height=${2#*x} kx ky kw kh top attempt
  IFS=, read -r kx ky kw kh <<<"$keep"
  expect_screen "$size" "$program started"
  retry 50 has_window "${cut_title_of[$program]}" ||
    fail "$program did not tell the teacher that the screen is too small"
  for ((attempt = 0; attempt < 50; attempt++)); do
    read_client_geometry "${window_of[$program]}"
    read_frame_extents "${window_of[$program]}"
    top=$((client_y - frame_top))
    ((top >= 0 && client_x + kx >= 0 && client_x + kx + kw <= width &&
      client_y + ky + kh <= height)) && break
    sleep 0.1
  done
  ((top >= 0)) || fail "$program's title bar is off the screen (frame top at $top)"
  ((client_x + kx >= 0 && client_x + kx + kw <= width && client_y + ky + kh <= height)) ||
    fail "$program's $keep is off the screen (client at $client_x,$client_y on $size)"
  echo "  $program: $size, told; title bar at $top, $keep at $((client_x + kx)),$((client_y + ky))"
}

start_window_manager
case "$screen" in
  panel)
    found=1366x768
    start lensdeck && expect_cut lensdeck 1366x768 959,698,113,25
    close lensdeck && expect_screen $found "Lensdeck closed"
    start sizeladder && expect_whole sizeladder 1366x768
    close sizeladder && expect_screen $found "Sizeladder closed"
    ;;
  small)
    xrandr --output DUMMY0 --mode 800x600 --fb 800x600 || fail "the screen could not be set to 800x600"
    found=800x600
    expect_screen $found "before"
    start lensdeck && expect_cut lensdeck 1024x768 959,698,113,25
    close lensdeck && expect_screen $found "Lensdeck closed"
    start sizeladder && expect_whole sizeladder 1024x768
    close sizeladder && expect_screen $found "Sizeladder closed"
    ;;
  no-lesson-size)
    found=1920x1080
    start lensdeck && expect_whole lensdeck 1280x1024
    close lensdeck && expect_screen $found "Lensdeck closed"
    start sizeladder && expect_whole sizeladder 1280x1024
    close sizeladder && expect_screen $found "Sizeladder closed"
    ;;
  *) fail "unknown screen $screen" ;;
esac
xprop -root _ASTRONOMY_LESSON_DISPLAY_HOLDERS | grep -q 'not found' ||
  fail "the session record is left behind: $(xprop -root _ASTRONOMY_LESSON_DISPLAY_HOLDERS)"
echo "small screen $screen: passed"
