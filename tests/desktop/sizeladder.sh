#!/usr/bin/env bash
# End to end: Sizeladder on a real X server with openbox, driven by xdotool.
#
#   sizeladder.sh <sizeladder> <pictures-dir>
#
# Drags tiles with the mouse, checks the answer, opens and closes the help panel, and closes the
# program with Alt+F4, reading the result from the server.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
sizeladder=$1 pictures=$2
source "$here/lib.sh"
begin_test sizeladder

slot_top=(70 150 230 310 390)
tile_height=()
tile_left=320
marker_x=556

# Tile $1 (1 to 5) stands at client top $3 in screenshot $2.
expect_tile_at() {
  expect_area_equals "$2" "$work/tile$1.png" "$tile_left" "$3" 224 "${tile_height[$1]}"
}

# Drags with the left button from client point x0,y0 to x1,y1 through a few moves.
drag() {
  local x0=$1 y0=$2 x1=$3 y1=$4
  move_pointer $((client_x + x0)) $((client_y + y0))
  xdotool mousedown 1
  for step in 1 2 3 4; do
    move_pointer $((client_x + x0 + (x1 - x0) * step / 4)) $((client_y + y0 + (y1 - y0) * step / 4))
  done
  xdotool mouseup 1
  sleep 0.3
}

start_window_manager
[ "$(screen_size)" = 1920x1080 ] || fail "the server started at $(screen_size)"
for i in 1 2 3 4 5; do
  convert "$pictures/tile$i.gif" "$work/tile$i.png" || fail "tile$i.gif"
  tile_height[$i]=$(identify -format %h "$work/tile$i.png")
done

"$sizeladder" >"$work/sizeladder.log" 2>&1 &
ladder_pid=$!
pids+=("$ladder_pid")
find_window window "Структура"
expect_legacy_title "$window" "Структура"
expect_screen 1024x768 "while Sizeladder runs"
expect_above "$window"
# A dialog frame that may be moved and closed, nothing else, with the program's icon kept for the
# taskbar and the window menu. openbox still draws and allows its minimise box on every dialog:
# Motif hints cannot take away its buttons.
type=$(xprop -id "$window" _NET_WM_WINDOW_TYPE)
[[ "$type" == *"= _NET_WM_WINDOW_TYPE_DIALOG"* ]] || fail "not a dialog: $type"
expect_motif_hints "$window" 0x24 0x1a
icon=$(xprop -id "$window" _NET_WM_ICON)
[[ "$icon" == *"Icon ("* ]] || fail "the window carries no icon"
expect_allowed_actions "$window" MOVE MINIMIZE CLOSE
read_client_geometry "$window"
[ "${client_w}x${client_h}" = 884x562 ] || fail "client ${client_w}x${client_h}, expected 884x562"
expect_centred "$window" 1024 768
sleep 0.3
screenshot start
face=$(pixel start 5 300)
for i in 1 2 3 4 5; do
  expect_tile_at "$i" start "${slot_top[$((i - 1))]}"
  expect_pixel start "$marker_x" $((slot_top[i - 1] + 19)) "$face" "marker $i not seen at start"
done

# «Вселенная» is dragged off the column and the window is minimised before the button comes up, so
# the release never reaches it. Restored, the tile is back on its slot, and «галактика», dragged
# into the gap below its own slot, returns there: one tile a slot, the start order.
xdotool mousemove --sync $((client_x + 432)) $((client_y + 89)) mousedown 1
xdotool mousemove --sync $((client_x + 600)) $((client_y + 300))
xdotool mousemove --sync $((client_x + 700)) $((client_y + 500))
xdotool windowminimize --sync "$window"
xdotool mousemove --sync 5 5 mouseup 1
activate "$window"
retry 50 sh -c "xwininfo -id $window | grep -q IsViewable" || fail "the window was not restored"
sleep 0.3
drag 432 249 432 289
screenshot lost_release
for i in 1 2 3 4 5; do expect_tile_at "$i" lost_release "${slot_top[$((i - 1))]}"; done

# The top tile, dragged onto the second slot, swaps with the tile there.
drag 432 89 432 169
screenshot swapped
expect_tile_at 1 swapped 150
expect_tile_at 2 swapped 70

# A tile dragged out of the window, above it, and released there goes back to its slot.
drag 432 249 432 -120
screenshot returned
expect_tile_at 3 returned 230

# «проверить»: slot 1 holds its right tile now, the others do not.
click "$window" 756 512
sleep 0.3
screenshot checked
expect_pixel checked "$marker_x" $((70 + 19)) 00ff00 "slot 1 right"
for slot in 2 3 4 5; do
  expect_pixel checked "$marker_x" $((slot_top[slot - 1] + 19)) ff0000 "slot $slot wrong"
done

# «?» opens the help panel over the tiles; «закрыть» closes it.
click "$window" 52 512
sleep 0.3
screenshot help
differing=$(compare -metric AE \
  <(convert "$work/help.png" -crop "224x37+$((client_x + tile_left))+$((client_y + 230))" +repage png:-) \
  "$work/tile3.png" null: 2>&1) || true
[ "$differing" != 0 ] || fail "the help panel does not cover the tiles"
# Inside its frame the panel, and the memo in it, keep button face.
expect_pixel help 92 300 "$face" "the open panel's inside"
expect_pixel help 790 270 "$face" "the memo"
click "$window" 752 404
sleep 0.3
screenshot closed
expect_tile_at 3 closed 230
expect_pixel closed 5 300 "$face" "the window is button face again"

press_keys "$window" alt+F4
expect_exit "$ladder_pid" "Alt+F4"
expect_screen 1920x1080 "after Sizeladder ended"
echo "sizeladder: passed"
