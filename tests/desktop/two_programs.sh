# Both programs started and closed as a user would, for the tests that run them side by side on
# the display; sourced after lib.sh, with $lensdeck and $sizeladder naming the two executables.
declare -A pid_of window_of title_of
title_of=([lensdeck]="Телескопы" [sizeladder]="Структура")

# Starts program $1 (lensdeck or sizeladder) and waits for its window.
start() {
  local program=$1
  "${!program}" >"$work/$program.log" 2>&1 &
  pid_of[$program]=$!
  pids+=("$!")
  find_window "window_of[$program]" "${title_of[$program]}"
}

# Closes $1 the way its user would: Esc in Lensdeck, Alt+F4 in Sizeladder.
close() {
  case "$1" in
    lensdeck) press_keys "${window_of[$1]}" Escape ;;
    *) press_keys "${window_of[$1]}" alt+F4 ;;
  esac
  expect_exit "${pid_of[$1]}" "$1 closed"
}
