# The other program on the desktop (other_program.cpp): started beneath the program under test,
# told what to put on the clipboard and the selection, asked what is on the clipboard and how a
# drag from it ended. Needs lib.sh and begin_test.

# Starts the other program ($1) and waits for its window.
start_other_program() {
  coproc OTHER { "$1" 2>"$work/other.log"; }
  other_pid=$OTHER_PID
  pids+=("$other_pid")
  # A window mapped in the first moment after openbox announced itself can go unmanaged and
  # unseen; asking again to map it is harmless once it is managed.
  local id attempt
  for ((attempt = 0; attempt < 20; attempt++)); do
    for id in $(client_windows); do
      [ "$(xprop -id "$id" -notype WM_NAME 2>/dev/null)" = 'WM_NAME = "other program"' ] &&
        { find_window other_window "other program"; return; }
    done
    sleep 0.5
    for id in $(xdotool search --name '^other program$' 2>/dev/null); do
      xdotool windowmap "$id" 2>/dev/null
    done
  done
  fail "the other program's window did not appear"
}

# Sends one command and sets other_answer to the answer; fails on an error or no answer.
other() {
  echo "$*" >&"${OTHER[1]}" || fail "the other program is gone ($*)"
  read -r -t 30 other_answer <&"${OTHER[0]}" || fail "the other program did not answer: $*"
  [[ "$other_answer" != error* ]] || fail "the other program: $other_answer"
}

# Drags with the left button from screen point x0,y0 on the other program's window to x1,y1,
# carrying what "drag" armed it with; sets dropped to how the drag ended there.
drag_from_other() {
  local x0=$1 y0=$2 x1=$3 y1=$4 step
  move_pointer "$x0" "$y0"
  xdotool mousedown 1
  for step in 1 2 3 4 5 6; do
    move_pointer $((x0 + (x1 - x0) * step / 6)) $((y0 + (y1 - y0) * step / 6))
    sleep 0.1
  done
  xdotool mouseup 1
  for ((attempt = 0; attempt < 50; attempt++)); do
    other dropped
    [ "$other_answer" != pending ] && break
    sleep 0.1
  done
  dropped=$other_answer
}
