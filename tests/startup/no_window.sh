#!/usr/bin/env bash
# End to end, on a real X server (tests/support/with-x.sh xorg, where a display switch is real):
# the programs started with --version or --help, or where there is no graphical session to be
# had. Each row of the table gives the program, the environment it starts in, its arguments, the
# exit code, and exactly what it writes to standard output and to standard error. In every row no
# window is made on the server, the display keeps its size, and --version and --help do not even
# connect to the server.
#
#   no_window.sh <lensdeck> <sizeladder> <version> <expected-output-dir>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
lensdeck=$1 sizeladder=$2 version=$3 expected=$4
source "$here/../desktop/lib.sh"
begin_test no-window

[ -n "${WITH_X_OUTPUT:-}" ] || fail "run this through tests/support/with-x.sh"
start_size=$(screen_size)
# A display number no server answers on, and a runtime folder with no compositor's socket in it.
for ((absent = 190; absent < 290; absent++)); do
  [ -e "/tmp/.X11-unix/X$absent" ] || [ -e "/tmp/.X$absent-lock" ] || break
done
mkdir -m 700 "$work/runtime"

# Every window made on the server, as the root window sees its children come.
xev -root -event substructure >"$work/xev.log" 2>&1 &
pids+=($!)
retry 50 grep -q "pid=$! )" "$WITH_X_OUTPUT" || fail "xev did not start"
sleep 0.2

no_session() {
  printf '%s: программе нужен графический сеанс (X11 или Wayland), но он не найден.\n' "$1"
  printf '%s: the program needs a graphical session (X11 or Wayland) and found none.\n' "$1"
}

# run_case <name> <program> <env-assignments> <exit> <stdout-file> <stderr-file> [args...]
# The environment starts from the session's own, without a platform chosen by the user or a
# Wayland compositor; the assignments (words "NAME=value", or "-u NAME") change it further.
run_case() {
  local name=$1 program=$2 assignments=$3 want_status=$4 want_out=$5 want_err=$6 status pid
  shift 6
  # shellcheck disable=SC2086
  env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE $assignments "$program" "$@" \
    >"$work/$name.out" 2>"$work/$name.err" &
  pid=$!
  wait "$pid"
  status=$?
  [ "$status" = "$want_status" ] || fail "$name: exit code $status, expected $want_status"
  cmp -s "$work/$name.out" "$want_out" ||
    fail "$name: standard output differs: $(diff "$want_out" "$work/$name.out" | head -n 20)"
  cmp -s "$work/$name.err" "$want_err" ||
    fail "$name: standard error differs: $(diff "$want_err" "$work/$name.err" | head -n 20)"
  if [ "$want_status" = 0 ]; then
    ! grep -q "pid=$pid )" "$WITH_X_OUTPUT" || fail "$name: the program connected to the X server"
  fi
  if [ "$server_open" = yes ]; then
    [ "$(screen_size)" = "$start_size" ] || fail "$name: the display is $(screen_size) now"
  fi
  echo "$name: exit $status, output as expected"
}

: >"$work/nothing"
server_open=yes
for program in lensdeck sizeladder; do
  binary=${!program}
  echo "$program $version" >"$work/$program.version"
  no_session "$program" >"$work/$program.no-session"
  help=$expected/$program-help.txt
  # name                      program  environment                  exit stdout  stderr    arguments
  run_case "$program.version" "$binary" "" 0 "$work/$program.version" "$work/nothing" --version
  run_case "$program.help" "$binary" "" 0 "$help" "$work/nothing" --help
  run_case "$program.help-first" "$binary" "" 0 "$help" "$work/nothing" --help --version
  run_case "$program.version-first" "$binary" "" 0 "$work/$program.version" "$work/nothing" \
    --version --help
  run_case "$program.version-among-others" "$binary" "" 0 "$work/$program.version" \
    "$work/nothing" -platform xcb stray --version
  run_case "$program.version-without-display" "$binary" "-u DISPLAY" 0 \
    "$work/$program.version" "$work/nothing" --version
  run_case "$program.no-display" "$binary" "-u DISPLAY" 1 "$work/nothing" \
    "$work/$program.no-session"
  run_case "$program.no-display-other-argument" "$binary" "-u DISPLAY" 1 "$work/nothing" \
    "$work/$program.no-session" --versio -help
  run_case "$program.no-server" "$binary" "DISPLAY=:$absent" 1 "$work/nothing" \
    "$work/$program.no-session"
  run_case "$program.display-argument" "$binary" "" 1 "$work/nothing" \
    "$work/$program.no-session" -display ":$absent"
  run_case "$program.wayland-session-without-compositor" "$binary" \
    "-u DISPLAY XDG_SESSION_TYPE=wayland XDG_RUNTIME_DIR=$work/runtime" 1 "$work/nothing" \
    "$work/$program.no-session"
  run_case "$program.neither-xwayland-nor-compositor" "$binary" \
    "DISPLAY=:$absent WAYLAND_DISPLAY=lesson-absent XDG_RUNTIME_DIR=$work/runtime" 1 \
    "$work/nothing" "$work/$program.no-session"
done

! grep -q CreateNotify "$work/xev.log" ||
  fail "a window was made: $(grep CreateNotify "$work/xev.log")"

# The watch over the server sees a window when one is made: Sizeladder started plainly.
env -u QT_QPA_PLATFORM "$sizeladder" >"$work/control.log" 2>&1 &
control=$!
pids+=("$control")
retry 200 grep -q "pid=$control )" "$WITH_X_OUTPUT" || fail "Sizeladder did not connect"
retry 200 grep -q CreateNotify "$work/xev.log" || fail "no window was seen for a plain start"
expect_screen 1024x768 "a plain start switches the display"
kill -TERM "$control"
expect_exit "$control" "a plain start, ended by SIGTERM"
expect_screen "$start_size" "after the plain start"
created=$(grep -c CreateNotify "$work/xev.log")

# A server that refuses the connection: local connections are taken off its access list, and no
# client here holds a key. This comes last, as nothing can connect afterwards.
xhost -local: >/dev/null || fail "xhost could not close the server"
server_open=no
for program in lensdeck sizeladder; do
  run_case "$program.refused" "${!program}" "" 1 "$work/nothing" "$work/$program.no-session"
  run_case "$program.version-refused" "${!program}" "" 0 "$work/$program.version" \
    "$work/nothing" --version
done
[ "$(grep -c CreateNotify "$work/xev.log")" = "$created" ] || fail "a window was made after all"
grep -q "rejected" "$WITH_X_OUTPUT" || fail "the server rejected nobody"
echo "no window: passed"
