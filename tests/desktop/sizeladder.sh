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
source "$here/sizeladder_checks.sh"
begin_test sizeladder

start_window_manager
[ "$(screen_size)" = 1920x1080 ] || fail "the server started at $(screen_size)"
load_tiles "$pictures"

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
expect_start_board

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

work_the_exercise

press_keys "$window" alt+F4
expect_exit "$ladder_pid" "Alt+F4"
expect_screen 1920x1080 "after Sizeladder ended"
echo "sizeladder: passed"
