#!/usr/bin/env bash
# End to end: both programs in a Wayland session (weston, headless), started as a session starts
# them, with no platform chosen by the user.
#
#   wayland.sh <seat-driver.so> <lensdeck> <sizeladder> <lensdeck-pictures> <sizeladder-pictures>
#              <xwayland|native>
#
# xwayland: weston offers XWayland. Each program's window must be an X11 window there that asks
#   to be kept above and centred; the test prints what weston's window manager grants. Pictures
#   are compared 1:1, a tile is dragged, Lensdeck ends by Esc and Sizeladder by its close box.
# native: no XWayland. Each program runs on the Wayland platform: pictures 1:1, a section button
#   clicked or a tile dragged, then Esc or the compositor's close request ends it.
# Every program must end with status 0, and weston's output keeps its size throughout.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
driver=$1 lensdeck=$2 sizeladder=$3 lesson_pictures=$4 tile_pictures=$5 scenario=$6
source "$here/lib.sh"
source "$here/wayland_lib.sh"
begin_test "wayland-$scenario"

command -v weston-screenshooter >/dev/null || cannot_run_wayland "no weston-screenshooter"
if [ "$scenario" = native ]; then
  compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null ||
    cannot_run_wayland "no Wayland platform for the toolkit (package qt6-wayland)"
fi
for i in 1 2 3 4 5; do
  convert "$tile_pictures/tile$i.gif" "$work/tile$i.png" || fail "tile$i.gif"
  tile_height[i]=$(identify -format %h "$work/tile$i.png")
done
for i in 0 5; do
  djpeg -dct float -ppm -outfile "$work/slide$i.ppm" "$lesson_pictures/slide$i.jpg" ||
    fail "djpeg slide$i"
done
slot_top=(70 150 230 310 390)
tile_left=320

expect_tile_at() {
  expect_area_equals "$2" "$work/tile$1.png" "$tile_left" "$3" 224 "${tile_height[$1]}"
}

expect_output_unchanged() {
  [ "$(identify -format %wx%h "$work/$1.png")" = 1920x1080 ] ||
    fail "weston's output is $(identify -format %wx%h "$work/$1.png") in $1"
}

# The X11 side (xwayland): the window of title $1 exists on XWayland; sets client_x, client_y,
# client_w, client_h from the X server, and checks from weston's window manager log that the
# program asked for the above state and to be centred on the 1920x1080 screen.
expect_x11_window_asking() {
  local title=$1 window frame frame_w frame_h offset_x offset_y asked_x asked_y asked info
  local granted_x granted_y
  find_window window "$title"
  read_client_geometry "$window"
  retry 50 grep -q "XCB_PROPERTY_NOTIFY: window $((window)), _NET_WM_STATE: .*_NET_WM_STATE_ABOVE" \
    "$work/xwm.log" || fail "$title did not ask to be kept above"
  # The frame is the window's parent; the client stands at an offset in it. The program places
  # the window once more when the toolkit has seen the frame, so the last request counts, within
  # 5 s: the frame centred, or, where the toolkit never learnt of the frame (weston's manager can
  # frame a window without telling the client), the client centred.
  frame=$(xwininfo -children -id "$window" | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
  for ((attempt = 0; attempt < 50; attempt++)); do
    info=$(xwininfo -id "$frame")
    frame_w=$(sed -n 's/.*Width: *\([0-9]*\)/\1/p' <<<"$info")
    frame_h=$(sed -n 's/.*Height: *\([0-9]*\)/\1/p' <<<"$info")
    info=$(xwininfo -id "$window")
    offset_x=$(sed -n 's/.*Relative upper-left X: *\(-*[0-9]*\)/\1/p' <<<"$info")
    offset_y=$(sed -n 's/.*Relative upper-left Y: *\(-*[0-9]*\)/\1/p' <<<"$info")
    read -r asked_x asked_y < <(sed -n "s/.*XCB_CONFIGURE_REQUEST (window $((window))) \
\(-*[0-9]*\),\(-*[0-9]*\) @.*/\1 \2/p" "$work/xwm.log" | tail -n 1)
    asked_x=${asked_x:--99999} asked_y=${asked_y:--99999}
    if [ "$((asked_x - offset_x)),$((asked_y - offset_y))" = \
      "$(((1920 - frame_w) / 2)),$(((1080 - frame_h) / 2))" ]; then
      asked="its ${frame_w}x$frame_h frame centred at $((asked_x - offset_x)),$((asked_y - offset_y))"
      break
    fi
    sleep 0.1
  done
  if [ "$attempt" -eq 50 ]; then
    [ "$asked_x,$asked_y" = "$(((1920 - client_w) / 2)),$(((1080 - client_h) / 2))" ] ||
      fail "$title asked for $asked_x,$asked_y: neither its frame nor its client centred"
    asked="its client centred at $asked_x,$asked_y (the toolkit saw no frame)"
  fi
  # The clicks go through weston, at weston's place of the window. weston's window manager moves
  # the X frame to where the shell put the window's surface, a step after the shell places it:
  # until the X server's frame stands where weston shows the surface, the X server's client
  # position is not yet where the clicks land.
  local shown
  for ((attempt = 0; attempt < 50; attempt++)); do
    info=$(xwininfo -id "$frame")
    granted_x=$(sed -n 's/.*Absolute upper-left X: *\(-*[0-9]*\)/\1/p' <<<"$info")
    granted_y=$(sed -n 's/.*Absolute upper-left Y: *\(-*[0-9]*\)/\1/p' <<<"$info")
    shown=$(seat "where $title")
    [ "${shown% * *}" = "$granted_x $granted_y" ] && break
    sleep 0.1
  done
  [ "$attempt" -lt 50 ] ||
    fail "$title: the X frame stands at $granted_x,$granted_y, weston shows the surface at $shown"
  read_client_geometry "$window"
  echo "$title: an X11 window on XWayland; asks: above, $asked; weston grants: frame at" \
    "$granted_x,$granted_y, state [$(xprop -id "$window" _NET_WM_STATE | sed 's/.*= *//')]"
}

sizeladder_run() {
  start_in_session sizeladder "$sizeladder"
  ladder_pid=$program_pid
  if [ "$scenario" = xwayland ]; then
    expect_x11_window_asking "Структура"
    [ "${client_w}x$client_h" = 884x562 ] || fail "client ${client_w}x$client_h, expected 884x562"
  else
    # The client area is 884x562 and the decoration's sides and bottom are alike; Lensdeck's
    # decoration is the same.
    find_surface "Структура"
    decoration_side=$(((surface_w - 884) / 2))
    decoration_top=$((surface_h - 562 - decoration_side))
    client_x=$((surface_x + decoration_side)) client_y=$((surface_y + decoration_top))
  fi
  wayland_screenshot ladder-start
  expect_output_unchanged ladder-start
  for i in 1 2 3 4 5; do expect_tile_at "$i" ladder-start "${slot_top[$((i - 1))]}"; done
  # The top tile, dragged onto the second slot, swaps with the tile there.
  seat_drag 432 89 432 169
  wayland_screenshot ladder-swapped
  expect_tile_at 1 ladder-swapped 150
  expect_tile_at 2 ladder-swapped 70
  if [ "$scenario" = xwayland ]; then
    # The close box of weston's frame, at the right of its title bar.
    seat_click $((client_w - 14)) -13
  else
    seat "close Структура" >/dev/null
  fi
  expect_exit "$ladder_pid" "Sizeladder closed by its window's close"
}

lensdeck_run() {
  start_in_session lensdeck "$lensdeck"
  lensdeck_pid=$program_pid
  if [ "$scenario" = xwayland ]; then
    expect_x11_window_asking "Телескопы"
    [ "$client_w" = 1077 ] || fail "client width $client_w, expected 1077"
  else
    find_surface "Телескопы"
    client_x=$((surface_x + decoration_side)) client_y=$((surface_y + decoration_top))
    [ "$((surface_w - 2 * decoration_side))x$surface_h" = 1077x780 ] ||
      fail "surface ${surface_w}x$surface_h: client width or outer height is wrong"
  fi
  wayland_screenshot lesson-start
  expect_output_unchanged lesson-start
  expect_area_equals lesson-start "$work/slide0.ppm" 11 68 1055 595
  # «Рефлектор»: its strip turns lime, the first one white, and its slide is shown. Under
  # XWayland weston's frame counts an invisible shadow, so the bottom row is reachable only
  # because the client is never made shorter than the row needs.
  seat_click 525 710
  wayland_screenshot lesson-reflector
  expect_pixel lesson-reflector 525 690 00ff00 "strip 5 lime"
  expect_pixel lesson-reflector 50 690 ffffff "strip 0 white"
  expect_area_equals lesson-reflector "$work/slide5.ppm" 11 68 1055 595
  sleep 0.3
  seat_key 1
  expect_exit "$lensdeck_pid" "Lensdeck closed with Esc"
}

case "$scenario" in
  xwayland) start_weston "$driver" xwayland ;;
  native) start_weston "$driver" ;;
  *) fail "unknown scenario $scenario" ;;
esac
sizeladder_run
lensdeck_run
echo "wayland $scenario: passed"
