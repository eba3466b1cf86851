#!/usr/bin/env bash
# Under Wine on a real X server with openbox: Sizeladder as the installer installs it, in a fresh
# prefix at the given DPI. The display is switched to 1024x768 and restored at Alt+F4, the window
# has its size in device pixels, is centred and topmost, has a fixed dialog frame that no drag of a
# border or a corner resizes, and the tiles are dragged, checked and the help panel opened and
# closed, all read from the screen.
#
#   sizeladder.sh <installer> <window_probe.exe> <pictures-dir> <dpi>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
installer=$1 probe_exe=$2 pictures=$3 dpi=$4
source "$here/wine_lib.sh"
source "$here/../desktop/sizeladder_checks.sh"
begin_test wine-sizeladder
trap end_wine_test EXIT

start_window_manager
new_prefix "$dpi"
install_silently "$installer"
expect_display 1920x1080 "before Sizeladder starts"
[ "$screen_dpi" = "$dpi" ] || fail "Windows says $screen_dpi DPI, not $dpi"
load_tiles "$pictures"

start_installed sizeladder
find_window window "Структура"
expect_display 1024x768 "while Sizeladder runs"
expect_centred_above "Структура" 1024 768
[ "${client_w}x${client_h}" = 884x562 ] || fail "client ${client_w}x${client_h}, expected 884x562"
# A dialog frame: the close box alone, with the system menu, and no icon in the title bar.
expect_title_bar "minimise_box=0 maximise_box=0 system_menu=1 title_icon=0"
echo "style $style, extended style $exstyle"
[ "$sizing_border" = 0 ] || fail "the frame has a sizing border (style $style)"
expect_frame_not_draggable "Структура" "$window"
expect_centred_above "Структура" 1024 768
sleep 0.3
screenshot start
expect_start_board
# Nothing is on the clipboard in a fresh prefix. Tab takes the focus to the help text, even with
# the panel closed; a paste from the empty clipboard must not end the program.
press_keys "$window" Tab
xdotool key ctrl+v shift+Insert
sleep 0.5
kill -0 "$program_pid" 2>/dev/null || fail "a paste from the empty clipboard ended Sizeladder"
work_the_exercise
press_keys "$window" alt+F4
expect_exit "$program_pid" "Alt+F4"
expect_display 1920x1080 "after Alt+F4"
echo "sizeladder under Wine at $dpi DPI: passed"
