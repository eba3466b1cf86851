#!/usr/bin/env bash
# End to end: what a pupil can paste or drop into the programs from another program, on a real X
# server with openbox, with the real clipboard and selection and real drags between programs.
#
#   clipboard_and_drops.sh sizeladder <sizeladder> <other-program>
#       every way of pasting into the help memo, from every kind of clipboard and selection, the
#       memo's text read back through the clipboard; text and files dragged onto the memo and the
#       window change nothing
#   clipboard_and_drops.sh unguarded <sizeladder-unguarded> <other-program> crash|nothing
#       the same program with the memo's paste guard off, each paste from an empty clipboard or
#       selection in a program of its own: with "crash" (Qt 6.4) each ends it with the toolkit's
#       fault, leaving the display switched; with "nothing" (Qt 6.8) the memo gains nothing, and
#       the program goes on and closes with status 0
#   clipboard_and_drops.sh lensdeck <lensdeck> <other-program> <pictures-dir>
#       text and files dragged onto the lesson window change nothing
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mode=$1 program=$2 other_program=$3
source "$here/lib.sh"
source "$here/other_program.sh"
begin_test clipboard
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/../lsan.supp:print_suppressions=0}

start_window_manager
start_other_program "$other_program"

# What is put on the clipboard, and what the memo gains from it.
printf 'Луна\nи Солнце' >"$work/text.txt"
printf '<p><b>Жирный</b> и <i>курсив</i></p>' >"$work/html.txt"
printf 'Жирный и курсив' >"$work/html-plain.txt"
: >"$work/nothing.txt"
line='Звёзды и планеты, галактики и туманности: 0123456789 abcdefg.'
for ((i = 0; i < 16384; i++)); do echo "$line"; done >"$work/big.txt"
truncate -s -1 "$work/big.txt"  # no newline at the very end

# name | what the other program puts where | how the pupil pastes | what the memo gains |
# whether the toolkit's own paste ends the program
cases=(
  "empty clipboard, Ctrl+V|clipboard none|ctrl+v|nothing|crash"
  "empty clipboard, Shift+Insert|clipboard none|shift+Insert|nothing|crash"
  "empty clipboard, «Вставить»|clipboard none|menu|nothing|-"
  "empty selection, middle click|selection none|middle|nothing|crash"
  "image only, Ctrl+V|clipboard image|ctrl+v|nothing|-"
  "HTML only, Ctrl+V|clipboard html $work/html.txt|ctrl+v|html-plain|-"
  "text, Ctrl+V|clipboard text $work/text.txt|ctrl+v|text|-"
  "text, Shift+Insert|clipboard text $work/text.txt|shift+Insert|text|-"
  "text, «Вставить»|clipboard text $work/text.txt|menu|text|-"
  "selected text, middle click|selection text $work/text.txt|middle|text|-"
  "1.5 MB of text (16384 lines), Ctrl+V|clipboard text $work/big.txt|ctrl+v|big|-"
)

# A point on the first line of the memo, right of its end, in window coordinates.
memo_x=712 memo_y=106

start_program() {
  "$program" >"$work/program.log" 2>&1 &
  program_pid=$!
  pids+=("$program_pid")
  find_window window "$1"
  read_client_geometry "$window"
  sleep 0.3
}

# The memo holds "x" alone, with the cursor after it.
reset_memo() {
  xdotool key ctrl+a Delete
  xdotool type x
}

# Pastes the way $1 says into the focused memo.
paste_by() {
  local menu id
  case "$1" in
    ctrl+v) xdotool key ctrl+v ;;
    shift+Insert) xdotool key shift+Insert ;;
    middle)
      move_pointer $((client_x + memo_x)) $((client_y + memo_y))
      xdotool click 2
      ;;
    menu)
      move_pointer $((client_x + memo_x)) $((client_y + memo_y))
      xdotool click 3
      # The menu is a window of the program's own; «Вставить» is its fifth entry, at 64 % of
      # its height in this style. Where it is disabled a click there does nothing, and Escape
      # closes the menu.
      menu=
      for ((attempt = 0; attempt < 50; attempt++)); do
        for id in $(xdotool search --pid "$program_pid" --onlyvisible 2>/dev/null); do
          ((id != window)) && menu=$id
        done
        [ -n "$menu" ] && break
        sleep 0.1
      done
      [ -n "$menu" ] || fail "no context menu"
      local info mx my mh
      info=$(xwininfo -id "$menu")
      mx=$(sed -n 's/.*Absolute upper-left X: *\(-*[0-9]*\)/\1/p' <<<"$info")
      my=$(sed -n 's/.*Absolute upper-left Y: *\(-*[0-9]*\)/\1/p' <<<"$info")
      mh=$(sed -n 's/.*Height: *\([0-9]*\)/\1/p' <<<"$info")
      move_pointer $((mx + 40)) $((my + mh * 64 / 100))
      xdotool click 1
      sleep 0.3
      xdotool search --pid "$program_pid" --onlyvisible 2>/dev/null | grep -q -v "^$window\$" &&
        xdotool key Escape
      ;;
    *) fail "unknown way $1" ;;
  esac
}

# The memo's whole text, read back through the clipboard, is "x" and then file $1.
# Copies the whole memo with Ctrl+A Ctrl+C and reads the clipboard back into $1. Nobody owns the
# clipboard before the copy, so what is read is the memo's text once the program has taken it,
# however long the copy of a large text takes; a copy that never lands reads back empty.
copy_memo() {
  local attempt
  other clipboard none
  xdotool key ctrl+a ctrl+c
  for ((attempt = 0; attempt < 100; attempt++)); do
    other read "$1"
    [ -s "$1" ] && return
    sleep 0.1
  done
}

expect_memo() {
  copy_memo "$work/memo.txt"
  { printf x; cat "$work/$1.txt"; } >"$work/want.txt"
  cmp -s "$work/memo.txt" "$work/want.txt" ||
    fail "$2: the memo holds \"$(head -c 80 "$work/memo.txt")\" ($(wc -c <"$work/memo.txt")" \
      "bytes), expected \"$(head -c 80 "$work/want.txt")\""
  xdotool key ctrl+End
}

expect_alive() {
  sleep 0.3
  kill -0 "$program_pid" 2>/dev/null && return
  wait "$program_pid"
  fail "$1: the program ended with status $?"
}

# The panel open, the memo focused by a click on it.
open_panel() {
  click "$window" 52 512
  sleep 0.2
  click "$window" "$memo_x" "$memo_y"
}

case "$mode" in
  sizeladder)
    start_program "Структура"
    # The closed panel is out of reach: Tab, typing and a paste with it closed leave its text as
    # it was when it is opened.
    open_panel
    copy_memo "$work/help.txt"
    [ "$(wc -l <"$work/help.txt")" -eq 6 ] || fail "the help text read back is not seven lines"
    click "$window" 752 404
    sleep 0.3
    press_keys "$window" Tab
    other clipboard text "$work/text.txt"
    xdotool type x
    xdotool key BackSpace ctrl+v
    open_panel
    copy_memo "$work/memo.txt"
    cmp -s "$work/memo.txt" "$work/help.txt" ||
      fail "typing and pasting with the panel closed changed the help text"
    echo "  Tab, typing and Ctrl+V with the panel closed: the help text unchanged"
    for row in "${cases[@]}"; do
      IFS='|' read -r name contents way gains crash <<<"$row"
      reset_memo
      other ${contents}
      paste_by "$way"
      expect_alive "$name"
      expect_memo "$gains" "$name"
      echo "  $name: took $(($(wc -c <"$work/memo.txt") - 1)) bytes"
    done
    # After the megabyte the window still answers: «закрыть» closes the panel.
    screenshot big
    click "$window" 752 404
    sleep 0.5
    screenshot after_big
    [ "$(pixel after_big 5 300)" != "$(pixel big 5 300)" ] ||
      fail "the panel did not close after the big paste"
    click "$window" 52 512
    sleep 0.3
    click "$window" "$memo_x" "$memo_y"

    # Text and a file dragged from the other program onto the memo and onto the window.
    reset_memo
    for drag in "text $work/text.txt" "file $work/text.txt"; do
      for target in "$memo_x $memo_y" "40 300" "700 540"; do
        other drag $drag
        read -r tx ty <<<"$target"
        drag_from_other 5 5 $((client_x + tx)) $((client_y + ty))
        [ "$dropped" = ignore ] || fail "a dragged $drag was taken at $target: $dropped"
        activate "$window"
        expect_alive "drag of $drag"
      done
    done
    click "$window" "$memo_x" "$memo_y"
    expect_memo nothing "after the drags"
    press_keys "$window" alt+F4
    expect_exit "$program_pid" "Alt+F4"
    expect_screen 1920x1080 "after Sizeladder ended"
    ;;

  unguarded)
    toolkit_paste=${4:-}
    case "$toolkit_paste" in
      crash | nothing) ;;
      *) fail "what the toolkit's paste does is \"$toolkit_paste\", not crash or nothing" ;;
    esac
    for row in "${cases[@]}"; do
      IFS='|' read -r name contents way gains crash <<<"$row"
      [ "$crash" = crash ] || continue
      start_program "Структура"
      expect_screen 1024x768 "$name: while the program runs"
      open_panel
      reset_memo
      other ${contents}
      paste_by "$way"
      if [ "$toolkit_paste" = nothing ]; then
        expect_alive "$name"
        expect_memo nothing "$name"
        press_keys "$window" alt+F4
        expect_exit "$program_pid" "Alt+F4 after $name"
        expect_screen 1920x1080 "after $name"
        echo "  $name: the toolkit's paste took nothing; the program closed with status 0"
        continue
      fi
      for ((i = 0; i < 100; i++)); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
      kill -0 "$program_pid" 2>/dev/null && fail "$name: the unguarded program survived"
      wait "$program_pid"
      status=$?
      grep -q 'insertFromMimeData' "$work/program.log" ||
        fail "$name: ended with status $status, but not in the toolkit's paste"
      echo "  $name: ended with status $status in insertFromMimeData; display left at $(screen_size)"
      xrandr -s 1920x1080
      expect_screen 1920x1080 "reset after the fault"
    done
    ;;

  lensdeck)
    pictures=$4
    source "$here/lensdeck_checks.sh"
    decode_slides "$pictures"
    start_program "Телескопы"
    for drag in "text $work/text.txt" "file $work/text.txt"; do
      # The slide, the title line, a section button.
      for target in "500 300" "100 30" "240 710"; do
        other drag $drag
        read -r tx ty <<<"$target"
        drag_from_other 5 5 $((client_x + tx)) $((client_y + ty))
        [ "$dropped" = ignore ] || fail "a dragged $drag was taken at $target: $dropped"
        expect_alive "drag of $drag"
      done
    done
    activate "$window"
    sleep 0.3
    screenshot dropped
    expect_section_on_show 0 dropped
    press_keys "$window" Escape
    expect_exit "$program_pid" "Esc"
    expect_screen 1920x1080 "after Lensdeck ended"
    ;;
  *) fail "unknown mode $mode" ;;
esac
echo "clipboard_and_drops $mode: passed"
