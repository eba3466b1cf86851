#!/usr/bin/env bash
# End to end, seeded random input: a pupil who presses everything. One program on a real X server
# with openbox, another program's window beneath it (the backdrop, which also owns the clipboard
# and the selection and drags text and files in), driven by xdotool.
#
#   random_input.sh lensdeck|sizeladder <program> <pictures-dir> <other-program> [options]
#     --seed N        the seed (default: RANDOM_INPUT_SEED, else a fresh one); printed at the start
#     --seconds S     how long to send events (default: RANDOM_INPUT_SECONDS, else 60)
#     --events N      stop after N events instead (with the seed of a failed run: its replay)
#     --expect-crash  pass only if the program ends in the toolkit's paste (a build without the
#                     memo's paste guard), and say after how many events
#
# Events: presses and releases of every mouse button inside and outside the window, clicks,
# moves, drags inside, out of and into the window (some carrying text or a file from the other
# program), keys (letters, Tab, Space, Enter, editing keys, the menu key, Ctrl+V/C/X/Z/Y/A,
# Shift+Insert, Ctrl+Insert), minimise and restore; the clipboard and the selection empty for the
# first half, holding text, HTML or a picture in the second. Esc, Alt+F4 and the close box come
# only at the end. Afterwards no sanitizer has reported, the program still runs, Sizeladder shows
# five distinct tiles in its five slots and Lensdeck the slide of its lime strip, read from the
# screen; then the program is closed by one of its ways, ends with status 0, and the display is
# back at its size.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
kind=$1 program=$2 pictures=$3 other_program=$4
shift 4
seed=${RANDOM_INPUT_SEED:-} seconds=${RANDOM_INPUT_SECONDS:-60} max_events= expect_crash=
while [ $# -gt 0 ]; do
  case "$1" in
    --seed) seed=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --events) max_events=$2; shift 2 ;;
    --expect-crash) expect_crash=1; shift ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
[ -n "$seed" ] || seed=$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')
source "$here/lib.sh"
source "$here/other_program.sh"
begin_test random
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/../lsan.supp:print_suppressions=0}
echo "random input to $kind: seed $seed (replay: --seed $seed --events N)"

# A 64-bit linear congruential generator: the same seed gives the same events on any bash.
rng=$seed
# Sets r to a number from 0 to $1 - 1.
roll() {
  ((rng = rng * 6364136223846793005 + 1442695040888963407))
  ((r = ((rng >> 33) & 0x7fffffff) % $1))
}

case "$kind" in
  sizeladder)
    source "$here/sizeladder_checks.sh"
    load_tiles "$pictures"
    title="Структура" screen=1024x768
    # The controls a pupil aims at: x, y, width, height in the client area. The tiles' column,
    # «?», «закрыть», «очистить», «проверить», the memo.
    targets=("320 70 224 357" "40 500 25 25" "712 392 80 25" "560 500 120 25" "696 500 120 25"
      "112 96 689 185")
    ;;
  lensdeck)
    source "$here/lensdeck_checks.sh"
    decode_slides "$pictures"
    title="Телескопы" screen=1152x864
    # The six section buttons and their strips, the title line, the slide. «выход» (959, 698,
    # 113 × 25) closes the program, so no press lands on it before the end.
    targets=("5 688 565 35" "24 22 246 27" "11 68 1055 595")
    ;;
  *) fail "unknown program $kind" ;;
esac

start_window_manager
start_other_program "$other_program"
other clipboard none
other selection none
printf 'Луна\nи Солнце' >"$work/text.txt"
printf '<p><b>Жирный</b> и <i>курсив</i></p>' >"$work/html.txt"

"$program" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")
find_window window "$title"
expect_screen "$screen" "while the program runs"
sleep 0.5
screen_w=${screen%x*} screen_h=${screen#*x}

events=0
log_event() {
  echo "$events: $*" >>"$work/events.log"
  [ -n "${RANDOM_INPUT_TRACE:-}" ] && echo "$events: $*" >&2
}

# The window's place: its client area, and its frame with a margin, which outside points avoid.
place_window() {
  # openbox animates a restore: the place is read once it holds still.
  local was= now
  retry 50 sh -c "xwininfo -id $window | grep -q IsViewable" || fail "the window is not shown"
  for ((attempt = 0; attempt < 50; attempt++)); do
    read_client_geometry "$window"
    now="$client_x $client_y $client_w $client_h"
    [ "$now" = "$was" ] && break
    was=$now
    sleep 0.1
  done
  read_frame_extents "$window"
  frame_x0=$((client_x - frame_left - 2)) frame_y0=$((client_y - frame_top - 2))
  frame_x1=$((client_x + client_w + frame_right + 2)) frame_y1=$((client_y + client_h + frame_bottom + 2))
  log_event "window at $client_x,$client_y, ${client_w}x$client_h"
}
place_window

# The window may be moved on the way (presses outside it reach the window manager as well):
# now and then its place is read again, so that inside points stay inside, and a move
# is logged, so that a failed run shows when it happened.
follow_window() {
  local was="$client_x $client_y"
  read_client_geometry "$window"
  [ "$client_x $client_y" = "$was" ] && return
  log_event "window moved from $was to $client_x $client_y"
  place_window
}

# Whether Lensdeck's «выход» shows the keyboard's focus frame: its left edge is blue, not grey.
exit_has_focus() {
  local rgb
  rgb=$(import -window root -crop "1x1+$((client_x + 959))+$((client_y + 710))" -depth 8 txt:- |
    sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | head -n 1)
  # Unread (the button off the screen), it may have the focus.
  [ -n "$rgb" ] || return 0
  ((0x${rgb:4:2} > 0x${rgb:0:2} + 40))
}

# Sets px, py to a screen point in the client area: half the time on a control, else anywhere.
inside_point() {
  roll 2
  if ((r == 0)); then
    roll ${#targets[@]}
    local tx ty tw th
    read -r tx ty tw th <<<"${targets[$r]}"
    roll "$tw"; px=$((tx + r))
    roll "$th"; py=$((ty + r))
  else
    roll "$client_w"; px=$r
    roll "$client_h"; py=$r
  fi
  # Nothing but the end closes Lensdeck: a point on «выход» moves left of it.
  [ "$kind" = lensdeck ] && ((px >= 955 && py >= 694)) && px=$((px - 400))
  px=$((client_x + px)) py=$((client_y + py))
}

# Sets px, py to a screen point outside the window and its frame, on the other program.
outside_point() {
  while :; do
    roll "$screen_w"; px=$r
    roll "$screen_h"; py=$r
    ((px < frame_x0 || px >= frame_x1 || py < frame_y0 || py >= frame_y1)) && return
  done
}

keys=(a b c d e f g h i j k l m n o p q r s t u v w x y z Tab shift+Tab space Return BackSpace
  Delete Left Right Up Down Home End Page_Up Page_Down Menu ctrl+v ctrl+c ctrl+x ctrl+z ctrl+y
  ctrl+a ctrl+shift+z shift+Insert ctrl+Insert ctrl+v ctrl+c ctrl+x ctrl+z ctrl+a shift+Insert)
buttons=(1 2 3 8 9)
declare -A held=()
minimised=

# Ends the program's run early: with --expect-crash a pass if the toolkit's paste was the cause.
ended_early() {
  wait "$program_pid"
  local status=$?
  if [ -n "$expect_crash" ]; then
    grep -q insertFromMimeData "$work/program.log" ||
      fail "seed $seed: the program ended with status $status after $events events, not in the paste"
    echo "random input to $kind: seed $seed: the fault in the toolkit's paste after $events events"
    tail -n 5 "$work/events.log"
    exit 0
  fi
  echo "last events:" >&2
  tail -n 15 "$work/events.log" >&2
  cat "$work/program.log" >&2
  fail "seed $seed: the program ended with status $status after $events events"
}

start=$SECONDS
while :; do
  if [ -n "$max_events" ]; then
    ((events < max_events)) || break
  else
    ((SECONDS - start < seconds)) || break
  fi
  ((events++))
  kill -0 "$program_pid" 2>/dev/null || ended_early
  if [ -n "$minimised" ]; then
    roll 3
    if ((r == 0)); then
      log_event "restore"
      activate "$window"
      minimised=
      place_window
    fi
  fi
  [ -z "$minimised" ] && ((events % 50 == 0)) && follow_window
  roll 100
  if ((r < 15)); then
    inside_point
    log_event "move to $px,$py"
    xdotool mousemove -- "$px" "$py"
  elif ((r < 20)); then
    outside_point
    log_event "move outside to $px,$py"
    xdotool mousemove -- "$px" "$py"
  elif ((r < 34)); then
    roll ${#buttons[@]}
    b=${buttons[$r]}
    if [ -n "${held[$b]:-}" ]; then
      log_event "release $b"
      xdotool mouseup "$b"
      unset "held[$b]"
    else
      roll 4
      if ((r == 0)); then outside_point; else inside_point; fi
      log_event "press $b at $px,$py"
      xdotool mousemove -- "$px" "$py" mousedown "$b"
      held[$b]=1
    fi
  elif ((r < 37)); then
    roll 4
    b=$((r + 4))
    inside_point
    log_event "wheel $b at $px,$py"
    xdotool mousemove -- "$px" "$py" click "$b"
  elif ((r < 47)); then
    inside_point
    roll 5
    if ((r == 0)); then
      log_event "double click at $px,$py"
      xdotool mousemove -- "$px" "$py" click --repeat 2 --delay 50 1
    else
      roll 6
      b=$((r < 4 ? 1 : r == 4 ? 2 : 3))
      log_event "click $b at $px,$py"
      xdotool mousemove -- "$px" "$py" click "$b"
    fi
  elif ((r < 62)); then
    # A drag: from inside to inside or out of the window with a few moves, with the left button
    # mostly.
    inside_point
    x0=$px y0=$py
    roll 3
    if ((r == 0)); then outside_point; else inside_point; fi
    roll 5
    b=$((r < 3 ? 1 : r == 3 ? 2 : 3))
    log_event "drag $b from $x0,$y0 to $px,$py"
    xdotool mousemove -- "$x0" "$y0" mousedown "$b"
    for step in 1 2 3; do
      xdotool mousemove -- $((x0 + (px - x0) * step / 3)) $((y0 + (py - y0) * step / 3))
    done
    xdotool mouseup "$b"
  elif ((r < 65)); then
    # A drag from the other program into the window, carrying text, a file or nothing.
    outside_point
    x0=$px y0=$py
    inside_point
    roll 3
    case $r in
      0) other drag text "$work/text.txt"; what=text ;;
      1) other drag file "$work/text.txt"; what=file ;;
      *) what=nothing ;;
    esac
    log_event "drag $what from the other program at $x0,$y0 to $px,$py"
    xdotool mousemove -- "$x0" "$y0" mousedown 1
    for step in 1 2 3 4; do
      xdotool mousemove -- $((x0 + (px - x0) * step / 4)) $((y0 + (py - y0) * step / 4))
      sleep 0.05
    done
    xdotool mouseup 1
    sleep 0.1
  elif ((r < 95)); then
    roll ${#keys[@]}
    key=${keys[$r]}
    # Space and Enter press the button with the keyboard's focus; nothing but the end closes
    # Lensdeck, so with the focus frame on «выход» (its left edge in the highlight's blue) the
    # key becomes a Tab. The window is made active first, so that the frame read is the one the
    # key meets.
    if [ "$kind" = lensdeck ] && [ -z "$minimised" ] && [[ $key == space || $key == Return ]]; then
      activate "$window"
      sleep 0.1
      if exit_has_focus; then
        log_event "key $key on «выход», sent as Tab"
        key=Tab
      fi
    fi
    log_event "key $key"
    xdotool key "$key"
  elif ((r < 96)); then
    if [ -z "$minimised" ]; then
      log_event "minimise"
      xdotool windowminimize "$window"
      minimised=1
    fi
  else
    # The clipboard and the selection: empty in the first half of the run, filled in the second.
    if { [ -n "$max_events" ] && ((events < max_events / 2)); } ||
       { [ -z "$max_events" ] && ((SECONDS - start < seconds / 2)); }; then
      log_event "clipboard and selection emptied"
      other clipboard none
      other selection none
    else
      roll 4
      case $r in
        0) other clipboard text "$work/text.txt"; what="clipboard text" ;;
        1) other clipboard html "$work/html.txt"; what="clipboard HTML" ;;
        2) other clipboard image; what="clipboard picture" ;;
        3) other selection text "$work/text.txt"; what="selection text" ;;
      esac
      log_event "$what"
    fi
  fi
  sleep 0.02
done

# Afterwards: every button up, the window restored and active.
for b in "${!held[@]}"; do xdotool mouseup "$b"; done
sleep 0.5
kill -0 "$program_pid" 2>/dev/null || ended_early
[ -n "$expect_crash" ] && fail "seed $seed: no fault in the toolkit's paste in $events events"
echo "random input to $kind: $events events in $((SECONDS - start)) s"
activate "$window"
place_window
# The screen is read where the window stands; one that has been moved partly off the screen is
# moved back, centred, first.
if ((frame_x0 + 2 < 0 || frame_y0 + 2 < 0 || frame_x1 - 2 > screen_w || frame_y1 - 2 > screen_h)); then
  echo "random input to $kind: the window stood at $client_x,$client_y, partly off the screen; moved back"
  # The events up to the first move seen, and the moves.
  first_move=$(grep -n -m 1 "window moved" "$work/events.log" | cut -d: -f1)
  [ -n "$first_move" ] && head -n "$((first_move - 1))" "$work/events.log" | tail -n 15
  grep "window moved" "$work/events.log"
  xdotool windowmove "$window" $(((screen_w - (frame_x1 - frame_x0 - 4)) / 2)) \
    $(((screen_h - (frame_y1 - frame_y0 - 4)) / 2))
  sleep 0.5
  place_window
fi
if [ "$kind" = sizeladder ]; then
  # A context menu left open is closed (Esc does nothing else here but put back a tile carried
  # from the keyboard), so is the help panel: «?» opens it, «закрыть» closes it and takes the
  # keyboard's focus, with its frame, off any tile.
  xdotool key Escape
  sleep 0.3
  click "$window" 52 512
  sleep 0.3
  click "$window" 752 404
fi
move_pointer 2 2
sleep 0.5
kill -0 "$program_pid" 2>/dev/null || ended_early
screenshot after
if [ "$kind" = sizeladder ]; then
  # Each slot shows exactly one tile, and no tile stands in two.
  seen=
  for slot in 0 1 2 3 4; do
    found=
    for i in 1 2 3 4 5; do
      convert "$work/after.png" -crop "224x${tile_height[$i]}+$((client_x + tile_left))+$((client_y + slot_top[slot]))" \
        +repage "$work/slot.png"
      differing=$(compare -metric AE -fuzz 1% "$work/slot.png" "$work/tile$i.png" null: 2>&1) || true
      [ "$differing" = 0 ] && found="$found$i"
    done
    [ ${#found} = 1 ] || fail "seed $seed: slot $((slot + 1)) shows tiles '$found', not one tile"
    [[ "$seen" != *"$found"* ]] || fail "seed $seed: tile $found stands in two slots"
    seen="$seen$found"
  done
  echo "random input to sizeladder: the slots hold tiles $seen"
else
  lime=
  for i in 0 1 2 3 4 5; do
    [ "$(pixel after "${section_x[$i]}" "$strip_y")" = 00ff00 ] && lime="$lime$i"
  done
  [ ${#lime} = 1 ] || fail "seed $seed: the lime strips are '$lime', not one"
  expect_section_on_show "$lime" after
  echo "random input to lensdeck: section $lime on show, its slide on the screen"
fi
if grep -q -E 'AddressSanitizer|LeakSanitizer|runtime error' "$work/program.log"; then
  cat "$work/program.log" >&2
  fail "seed $seed: a sanitizer reported"
fi

# The end, by one of the program's own ways.
closers=(alt+F4 "close box")
[ "$kind" = lensdeck ] && closers+=(Escape "выход")
roll ${#closers[@]}
closer=${closers[$r]}
if [ "$kind" = sizeladder ]; then
  press_keys "$window" Escape
  sleep 0.5
  kill -0 "$program_pid" 2>/dev/null || fail "seed $seed: Esc closed Sizeladder"
fi
case "$closer" in
  alt+F4 | Escape) press_keys "$window" "$closer" ;;
  "close box")
    activate "$window"
    move_pointer $((client_x + client_w - 10)) $((client_y - frame_top / 2))
    xdotool click 1
    ;;
  "выход") click "$window" "$exit_x" "$button_y" ;;
esac
expect_exit "$program_pid" "closed by $closer"
expect_screen 1920x1080 "after the program ended"
if grep -q -E 'AddressSanitizer|LeakSanitizer|runtime error' "$work/program.log"; then
  cat "$work/program.log" >&2
  fail "seed $seed: a sanitizer reported"
fi
echo "random input to $kind: seed $seed, $events events, closed by $closer: passed"
