#!/usr/bin/env bash
# Under Wine on a real X server with openbox: both programs, as the installer installs them, worked
# from the keyboard alone. Lensdeck: Tab brings a focus frame, each section chosen with Tab and
# Space or Enter shows its slide and moves the lime strip, and Enter on «выход» closes it.
# Sizeladder: «?» opens the help panel from the keyboard and «закрыть» closes it, the tiles are put
# in order with Space, Down, Up and Space, «проверить» turns every marker lime, and Esc does not
# close it; Alt+F4 does. All read from the screen.
#
#   keyboard.sh <installer> <window_probe.exe> <lensdeck-pictures> <sizeladder-pictures>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
installer=$1 probe_exe=$2 lensdeck_pictures=$3 sizeladder_pictures=$4
source "$here/wine_lib.sh"
source "$here/../desktop/lensdeck_checks.sh"
source "$here/../desktop/sizeladder_checks.sh"
begin_test wine-keyboard
trap end_wine_test EXIT

start_window_manager
new_prefix 96
install_silently "$installer"
decode_slides "$lensdeck_pictures"
load_tiles "$sizeladder_pictures"

# Presses key $1 in the active window and lets the program draw what it did.
key() {
  xdotool key "$1" || fail "xdotool key $1"
  sleep 0.3
}

start_installed lensdeck
find_window window "Телескопы"
expect_display 1152x864 "while Lensdeck runs"
expect_centred_above "Телескопы" 1152 864
activate "$window"
sleep 0.3
screenshot plain
for section in 0 1 2 3 4 5; do
  key Tab
  if [ "$section" = 0 ]; then
    # The first Tab shows a focus frame on «Рефрактор», and nothing else changes.
    screenshot framed
    differing=$(compare -metric AE \
      <(convert "$work/framed.png" -crop "90x25+$((client_x + 5))+$((client_y + 698))" +repage png:-) \
      <(convert "$work/plain.png" -crop "90x25+$((client_x + 5))+$((client_y + 698))" +repage png:-) \
      null: 2>&1) || true
    [ "$differing" != 0 ] || fail "Tab shows no focus frame on «Рефрактор»"
    expect_section_on_show 0 framed
  fi
  if ((section % 2)); then key Return; else key space; fi
  screenshot "section$section"
  expect_section_on_show "$section" "section$section"
done
key Tab
key Return
expect_exit "$program_pid" "Enter on «выход»"
expect_display 1920x1080 "after Lensdeck"

start_installed sizeladder
find_window window "Структура"
expect_display 1024x768 "while Sizeladder runs"
expect_centred_above "Структура" 1024 768
activate "$window"
sleep 0.3
screenshot start
expect_start_board
key Tab    # «?»
key space  # the help panel opens over the tiles
screenshot help
differing=$(compare -metric AE \
  <(convert "$work/help.png" -crop "224x37+$((client_x + tile_left))+$((client_y + 230))" +repage png:-) \
  "$work/tile3.png" null: 2>&1) || true
[ "$differing" != 0 ] || fail "«?» pressed from the keyboard did not open the help panel"
key Tab    # «закрыть»
key space  # closed: the tiles show again, and the focus is back on «?»
screenshot closed
expect_tile_at 3 closed 230

# Slot order of the tiles (1 to 5 are Image1 to Image5) at start, and when solved.
order=(1 2 3 4 5)
solved=(2 4 5 3 1)
key Tab  # the tile on slot 1
for slot in 1 2 3 4 5; do
  want=${solved[slot - 1]}
  for ((at = slot; at <= 5; at++)); do [ "${order[at - 1]}" = "$want" ] && break; done
  if ((at != slot)); then
    for ((step = slot; step < at; step++)); do key Down; done
    key space
    for ((step = slot; step < at; step++)); do key Up; done
    key space
    order[at - 1]=${order[slot - 1]} order[slot - 1]=$want
  fi
  ((slot < 5)) && key Down
done
key Tab  # «очистить»
key Tab  # «проверить»
key space
screenshot solved
for slot in 1 2 3 4 5; do
  expect_tile_at "${solved[slot - 1]}" solved "${slot_top[slot - 1]}"
  expect_pixel solved "$marker_x" $((slot_top[slot - 1] + 19)) 00ff00 "slot $slot right"
done
key Escape
kill -0 "$program_pid" 2>/dev/null || fail "Esc closed Sizeladder"
press_keys "$window" alt+F4
expect_exit "$program_pid" "Alt+F4"
expect_display 1920x1080 "after Sizeladder"
echo "both programs from the keyboard under Wine: passed"
