#!/usr/bin/env bash
# End to end: the programs sharing one display on a real X server with openbox, as in a classroom
# where the lesson and the exercise are open together, a program is killed, a projector mirrors the
# teacher's screen. Every step's display size is read with xrandr and printed.
#
#   display_session.sh <lensdeck> <sizeladder> <scenario>
#
# Scenarios: lensdeck-closed-first (Lensdeck, Sizeladder; Lensdeck closed first),
# sizeladder-closed-first (the same, Sizeladder closed first), sizeladder-then-lensdeck (Sizeladder,
# Lensdeck; Sizeladder closed first), lensdeck-twice (the first closed first), killed (a Lensdeck
# killed, then a new one), at-once (both started at the same moment), mirrored (a second output mirroring the primary switches with it, a
# mirror without the size stays as it is, an extended output right of it moves up to it; all come
# back),
# display-argument (Lensdeck given its server by -display alone).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
lensdeck=$1 sizeladder=$2 scenario=$3
source "$here/lib.sh"
begin_test display-session

declare -A pid_of window_of
sizes=()

# The size of the primary output (DUMMY0), as xrandr shows it.
primary_size() {
  xrandr --current | sed -n 's/^DUMMY0 connected primary \([0-9]*x[0-9]*\)+.*/\1/p'
}

# The display is $1 (the screen and the primary output); $2 says when. The size goes into $sizes.
expect_display() {
  expect_screen "$1" "$2"
  [ "$(primary_size)" = "$1" ] || fail "the primary output is $(primary_size), expected $1 ($2)"
  sizes+=("$1")
  echo "  $2: $1"
}

# Outputs' geometries as xrandr shows them: "DUMMY0=1152x864+0+0 DUMMY1=..." for the lit ones.
output_geometries() {
  xrandr --current |
    sed -n 's/^\(DUMMY[0-9]*\) \(dis\)\{0,1\}connected \(primary \)\{0,1\}\([0-9]*x[0-9]*+[0-9]*+[0-9]*\).*/\1=\4/p' |
    paste -sd ' '
}

expect_outputs() {
  retry 50 sh -c "[ \"\$(xrandr --current | sed -n 's/^\(DUMMY[0-9]*\) \(dis\)\{0,1\}connected \(primary \)\{0,1\}\([0-9]*x[0-9]*+[0-9]*+[0-9]*\).*/\1=\4/p' | paste -sd ' ')\" = '$1' ]" ||
    true
  [ "$(output_geometries)" = "$1" ] || fail "outputs: $(output_geometries); expected $1 ($2)"
  sizes+=("$(primary_size)")
  echo "  $2: $1"
}

# Starts program $2 (lensdeck or sizeladder) under the name $1 and waits for its window.
start() {
  local name=$1 program=$2 id attempt
  "${!program}" >"$work/$name.log" 2>&1 &
  pid_of[$name]=$!
  pids+=("$!")
  for ((attempt = 0; attempt < 100; attempt++)); do
    id=$(xdotool search --onlyvisible --pid "${pid_of[$name]}" 2>/dev/null | head -n 1)
    [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || fail "no window of $name"
  window_of[$name]=$id
}

# Closes $1 the way its user would: Esc in Lensdeck, Alt+F4 in Sizeladder.
close() {
  local name=$1
  case "$name" in
    lensdeck*) press_keys "${window_of[$name]}" Escape ;;
    *) press_keys "${window_of[$name]}" alt+F4 ;;
  esac
  expect_exit "${pid_of[$name]}" "$name closed"
}

start_window_manager
[ "$(screen_size)" = 1920x1080 ] || fail "the server started at $(screen_size)"

case "$scenario" in
  lensdeck-closed-first)
    start lensdeck lensdeck && expect_display 1152x864 "Lensdeck started"
    start sizeladder sizeladder && expect_display 1024x768 "Sizeladder started"
    close lensdeck && expect_display 1024x768 "Lensdeck closed: Sizeladder's size stays"
    close sizeladder && expect_display 1920x1080 "Sizeladder closed"
    ;;
  sizeladder-closed-first)
    start lensdeck lensdeck && expect_display 1152x864 "Lensdeck started"
    start sizeladder sizeladder && expect_display 1024x768 "Sizeladder started"
    close sizeladder && expect_display 1152x864 "Sizeladder closed: Lensdeck's size"
    close lensdeck && expect_display 1920x1080 "Lensdeck closed"
    ;;
  sizeladder-then-lensdeck)
    start sizeladder sizeladder && expect_display 1024x768 "Sizeladder started"
    start lensdeck lensdeck && expect_display 1152x864 "Lensdeck started"
    close sizeladder && expect_display 1152x864 "Sizeladder closed: Lensdeck's size stays"
    close lensdeck && expect_display 1920x1080 "Lensdeck closed"
    ;;
  lensdeck-twice)
    start lensdeck1 lensdeck && expect_display 1152x864 "the first Lensdeck started"
    start lensdeck2 lensdeck && expect_display 1152x864 "the second Lensdeck started"
    close lensdeck1 && expect_display 1152x864 "the first closed"
    close lensdeck2 && expect_display 1920x1080 "the second closed"
    ;;
  killed)
    start lensdeck1 lensdeck && expect_display 1152x864 "Lensdeck started"
    kill -KILL "${pid_of[lensdeck1]}"
    wait "${pid_of[lensdeck1]}" 2>/dev/null
    sleep 0.5
    expect_display 1152x864 "Lensdeck killed: nothing restores"
    start lensdeck2 lensdeck && expect_display 1152x864 "a new Lensdeck started"
    close lensdeck2 && expect_display 1920x1080 "the new Lensdeck closed"
    ;;
  at-once)
    "$lensdeck" >"$work/lensdeck.log" 2>&1 &
    pid_of[lensdeck]=$!
    "$sizeladder" >"$work/sizeladder.log" 2>&1 &
    pid_of[sizeladder]=$!
    pids+=("${pid_of[lensdeck]}" "${pid_of[sizeladder]}")
    find_window window_of[lensdeck] "Телескопы"
    find_window window_of[sizeladder] "Структура"
    # Whichever took the record second asked last; its size holds.
    size=$(primary_size)
    [ "$size" = 1152x864 ] || [ "$size" = 1024x768 ] || fail "both started: the display is $size"
    expect_display "$size" "both started"
    close lensdeck
    close sizeladder && expect_display 1920x1080 "both closed"
    ;;
  mirrored)
    # DUMMY1 mirrors the primary and offers the programs' sizes; DUMMY2 mirrors it too but has
    # 1920x1080 alone (the dummy driver cannot scale, so it is left as it is); DUMMY3 extends the
    # desktop to the right and moves up to the switched primary, so that no strip is left between.
    for mode in 1920x1080 1152x864 1024x768; do xrandr --addmode DUMMY1 "$mode"; done
    xrandr --addmode DUMMY2 1920x1080 && xrandr --addmode DUMMY3 1920x1080 || fail "addmode"
    xrandr --output DUMMY1 --mode 1920x1080 --same-as DUMMY0 \
      --output DUMMY2 --mode 1920x1080 --same-as DUMMY0 \
      --output DUMMY3 --mode 1920x1080 --right-of DUMMY0 || fail "the outputs could not be set up"
    found="DUMMY0=1920x1080+0+0 DUMMY1=1920x1080+0+0 DUMMY2=1920x1080+0+0 DUMMY3=1920x1080+1920+0"
    expect_outputs "$found" "before"
    start lensdeck lensdeck
    expect_outputs "DUMMY0=1152x864+0+0 DUMMY1=1152x864+0+0 DUMMY2=1920x1080+0+0 DUMMY3=1920x1080+1152+0" \
      "Lensdeck started"
    start sizeladder sizeladder
    expect_outputs "DUMMY0=1024x768+0+0 DUMMY1=1024x768+0+0 DUMMY2=1920x1080+0+0 DUMMY3=1920x1080+1024+0" \
      "Sizeladder started"
    close lensdeck
    expect_outputs "DUMMY0=1024x768+0+0 DUMMY1=1024x768+0+0 DUMMY2=1920x1080+0+0 DUMMY3=1920x1080+1024+0" \
      "Lensdeck closed"
    close sizeladder
    expect_outputs "$found" "Sizeladder closed"
    xrandr --current | grep -q '^DUMMY0 connected primary' || fail "DUMMY0 is no longer primary"
    ;;
  display-argument)
    # The server named by -display alone, with DISPLAY unset: the display switched is the one
    # the window is on.
    server=$DISPLAY
    env -u DISPLAY "$lensdeck" -display "$server" >"$work/lensdeck.log" 2>&1 &
    pid_of[lensdeck]=$!
    pids+=("$!")
    find_window window_of[lensdeck] "Телескопы"
    expect_display 1152x864 "Lensdeck started with -display and no DISPLAY"
    close lensdeck && expect_display 1920x1080 "Lensdeck closed"
    ;;
  *) fail "unknown scenario $scenario" ;;
esac
xprop -root _ASTRONOMY_LESSON_DISPLAY_HOLDERS | grep -q 'not found' ||
  fail "the session record is left behind: $(xprop -root _ASTRONOMY_LESSON_DISPLAY_HOLDERS)"
echo "display session $scenario: $(IFS=,; echo "${sizes[*]}" | sed 's/,/ → /g'): passed"
