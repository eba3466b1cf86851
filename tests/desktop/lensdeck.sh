#!/usr/bin/env bash
# End to end: Lensdeck on a real X server with openbox, driven by xdotool.
#
#   lensdeck.sh <lensdeck> <sizeladder> <pictures-dir> <scenario>
#
# Scenarios: esc, exit-button, alt-f4, sigterm (each closes the program its own way after the
# checks of the window), user-change (the user switches the mode while it runs), nested (Sizeladder
# runs while Lensdeck does), refused (a server whose RandR refuses every switch).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
lensdeck=$1 sizeladder=$2 pictures=$3 scenario=$4
source "$here/lib.sh"
source "$here/lensdeck_checks.sh"
begin_test lensdeck

start_window_manager
start_size=$(screen_size)
[ "$scenario" = refused ] || [ "$start_size" = 1920x1080 ] || fail "the server started at $start_size"
decode_slides "$pictures"

"$lensdeck" >"$work/lensdeck.log" 2>&1 &
lensdeck_pid=$!
pids+=("$lensdeck_pid")
find_window window "Телескопы"
expect_legacy_title "$window" "Телескопы"
if [ "$scenario" = refused ]; then
  expect_screen "$start_size" "a refused switch leaves the display as it was"
else
  expect_screen 1152x864 "while Lensdeck runs"
fi
expect_above "$window"
# The frame: move, minimise, maximise and close, but no resizing, so no border can be dragged; the
# size hints leave the maximum open. openbox maximises only windows that it may also resize, so
# here the maximise box stays without effect.
expect_motif_hints "$window" 0x3c 0x7a
size_hints=$(xprop -id "$window" WM_NORMAL_HINTS)
[[ "$size_hints" != *"maximum size"* ]] || fail "the size has a maximum: $size_hints"
expect_allowed_actions "$window" MOVE MINIMIZE CLOSE
read_client_geometry "$window"
[ "$client_w" = 1077 ] || fail "client width $client_w, expected 1077"
screen_w=${start_size%x*} screen_h=${start_size#*x}
[ "$scenario" = refused ] || { screen_w=1152; screen_h=864; }
expect_centred "$window" "$screen_w" "$screen_h"
read_frame_extents "$window"
outer_height=$((client_h + frame_top + frame_bottom))
[ "$outer_height" = 780 ] || fail "outer height $outer_height, expected 780"
sleep 0.3
screenshot start
expect_section_on_show 0 start

case "$scenario" in
  esc|exit-button|alt-f4|sigterm)
    visit_every_section "$window"
    ;;
esac

case "$scenario" in
  esc)
    press_keys "$window" Escape
    ;;
  exit-button)
    click "$window" "$exit_x" "$button_y"
    ;;
  alt-f4)
    press_keys "$window" alt+F4
    ;;
  sigterm)
    kill -TERM "$lensdeck_pid"
    ;;
  user-change)
    xrandr -s 1024x768
    expect_screen 1024x768 "the user's change"
    press_keys "$window" Escape
    ;;
  nested)
    "$sizeladder" >"$work/sizeladder.log" 2>&1 &
    sizeladder_pid=$!
    pids+=("$sizeladder_pid")
    find_window ladder "Структура"
    expect_screen 1024x768 "while Sizeladder runs over Lensdeck"
    press_keys "$ladder" alt+F4
    expect_exit "$sizeladder_pid" "Sizeladder closed with Alt+F4"
    expect_screen 1152x864 "Sizeladder restores the size it found: Lensdeck's"
    press_keys "$window" Escape
    ;;
  refused)
    press_keys "$window" Escape
    ;;
  *) fail "unknown scenario $scenario" ;;
esac
expect_exit "$lensdeck_pid" "$scenario"
expect_screen "$start_size" "after Lensdeck ended ($scenario)"
echo "lensdeck $scenario: passed"
