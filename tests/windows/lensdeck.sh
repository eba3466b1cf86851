#!/usr/bin/env bash
# Under Wine on a real X server with openbox: Lensdeck as the installer installs it, in a fresh
# prefix at the given DPI. The display is switched and restored (xrandr and GetSystemMetrics
# agree), the window has its size in device pixels, is centred and topmost, has a fixed frame that
# no drag of a border or a corner resizes yet is maximised by its box's command and restored to
# the same fixed frame, every section button shows its slide 1:1 and moves the lime strip, and Esc
# closes it; a second run is closed by Alt+F4.
#
#   lensdeck.sh <installer> <window_probe.exe> <pictures-dir> <dpi>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
installer=$1 probe_exe=$2 pictures=$3 dpi=$4
source "$here/wine_lib.sh"
source "$here/../desktop/lensdeck_checks.sh"
begin_test wine-lensdeck
trap end_wine_test EXIT

start_window_manager
new_prefix "$dpi"
install_silently "$installer"
expect_display 1920x1080 "before Lensdeck starts"
[ "$screen_dpi" = "$dpi" ] || fail "Windows says $screen_dpi DPI, not $dpi"
decode_slides "$pictures"

start_installed lensdeck
find_window window "Телескопы"
expect_display 1152x864 "while Lensdeck runs"
expect_centred_above "Телескопы" 1152 864
[ "$client_w" = 1077 ] || fail "client width $client_w, expected 1077"
[ "$outer_h" = 780 ] || fail "outer height $outer_h, expected 780"
expect_title_bar "minimise_box=1 maximise_box=1 system_menu=1 title_icon=1"
# A single fixed border: caption, system menu, minimise and maximise boxes, no sizing border.
echo "style $style, extended style $exstyle"
[ "$sizing_border" = 0 ] || fail "the frame has a sizing border (style $style)"
expect_frame_not_draggable "Телескопы" "$window"
expect_maximised_and_restored "Телескопы" 1152 864
# Restored, the frame is the fixed one again, and no drag resizes it.
probe "Телескопы"
[ "$sizing_border" = 0 ] || fail "restored, the frame has a sizing border (style $style)"
expect_frame_not_draggable "Телескопы" "$window"
sleep 0.3
screenshot start
expect_section_on_show 0 start
visit_every_section "$window"
press_keys "$window" Escape
expect_exit "$program_pid" "Esc"
expect_display 1920x1080 "after Esc"

start_installed lensdeck
find_window window "Телескопы"
expect_display 1152x864 "while Lensdeck runs again"
press_keys "$window" alt+F4
expect_exit "$program_pid" "Alt+F4"
expect_display 1920x1080 "after Alt+F4"
echo "lensdeck under Wine at $dpi DPI: passed"
