# Shared steps of the end-to-end tests in a Wayland session: weston on its headless backend with
# the pixman renderer, optionally with XWayland, a seat that the tests drive through our weston
# module (tests/support/weston_seat_driver.c), and screenshots taken by weston itself. Source
# lib.sh first: begin_test, fail, retry and the pixel checks come from there.

# Exits 77 (a skip), or 1 with CI set, when the session cannot be had here.
cannot_run_wayland() {
  if [ -n "${CI:-}" ]; then
    echo "wayland: $1 (CI is set, so this is a failure, not a skip)" >&2
    exit 1
  fi
  echo "wayland: skipped: $1" >&2
  exit 77
}

# Starts weston on a 1920x1080 headless output and sets WAYLAND_DISPLAY and XDG_RUNTIME_DIR;
# with "xwayland" as $2, also XWayland, sets DISPLAY to it, and logs what weston's X11 window
# manager sees into $work/xwm.log. $1 is the seat driver module.
start_weston() {
  local driver=$1 with=${2:-} display_number
  command -v weston >/dev/null || cannot_run_wayland "no weston (package weston)"
  [ -f "$driver" ] || cannot_run_wayland "no seat driver module (libweston-10-dev at build time)"
  if [ "$with" = xwayland ]; then
    command -v Xwayland >/dev/null || cannot_run_wayland "no Xwayland (package xwayland)"
  fi
  export XDG_RUNTIME_DIR=$work/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR" "$work/shots"
  mkfifo "$work/seat-commands"
  : >"$work/seat-replies"
  export WAYLAND_DISPLAY=lesson-$$
  unset DISPLAY
  # --debug lets our clients take screenshots and read the window manager's event log.
  LESSON_SEAT_COMMANDS=$work/seat-commands LESSON_SEAT_REPLIES=$work/seat-replies \
    weston --backend=headless-backend.so --use-pixman --width=1920 --height=1080 \
    --socket="$WAYLAND_DISPLAY" --idle-time=0 --no-config --debug \
    --modules="$driver" ${with:+--xwayland} --log="$work/weston.log" </dev/null >/dev/null 2>&1 &
  pids+=($!)
  retry 100 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" || fail "weston did not start"
  grep -q "seat driver: reading" "$work/weston.log" || fail "weston did not load the seat driver"
  if [ "$with" = xwayland ]; then
    retry 100 grep -q "xserver listening on display" "$work/weston.log" ||
      fail "weston did not offer XWayland"
    display_number=$(sed -n 's/.*xserver listening on display :\([0-9]*\).*/\1/p' "$work/weston.log")
    export DISPLAY=:$display_number
    weston-debug xwm-wm-x11 >"$work/xwm.log" 2>&1 &
    pids+=($!)
  fi
}

# Sends one command to the seat driver and prints its reply once weston has carried it out.
seat() {
  local before reply
  before=$(wc -l <"$work/seat-replies")
  echo "$*" >"$work/seat-commands"
  for ((i = 0; i < 100; i++)); do
    if [ "$(wc -l <"$work/seat-replies")" -gt "$before" ]; then
      reply=$(sed -n "$((before + 1))p" "$work/seat-replies")
      [[ $reply == error:* ]] && fail "seat driver: $reply"
      echo "$reply"
      return 0
    fi
    sleep 0.05
  done
  fail "the seat driver did not answer '$*'"
}

# Sets surface_x, surface_y, surface_w, surface_h: where weston shows the window titled $1.
find_surface() {
  local where
  for ((i = 0; i < 100; i++)); do
    where=$(seat "where $1")
    if [ "$where" != none ]; then
      read -r surface_x surface_y surface_w surface_h <<<"$where"
      return 0
    fi
    sleep 0.1
  done
  fail "weston shows no window titled \"$1\""
}

# A screenshot of weston's output into $work/$1.png, once two shots in a row agree (the clients
# have finished painting). The pointer is parked in the corner first, out of the windows' way.
wayland_screenshot() {
  local previous=
  seat move 1919 1079 >/dev/null
  for ((attempt = 0; attempt < 30; attempt++)); do
    (cd "$work/shots" && weston-screenshooter) >/dev/null 2>&1 || fail "weston-screenshooter failed"
    mv "$work"/shots/wayland-screenshot-*.png "$work/$1.png" || fail "no screenshot written"
    if [ -n "$previous" ] && cmp -s <(convert "$work/$1.png" rgb:-) <(convert "$previous" rgb:-); then
      return 0
    fi
    cp "$work/$1.png" "$work/$1-previous.png"
    previous=$work/$1-previous.png
    sleep 0.2
  done
  fail "the screen did not settle for screenshot $1"
}

# Left click and drag at client coordinates (client_x, client_y from the test), through weston.
seat_click() {
  seat move $((client_x + $1)) $((client_y + $2)) >/dev/null
  seat press >/dev/null
  seat release >/dev/null
}

seat_drag() {
  local x0=$1 y0=$2 x1=$3 y1=$4
  seat move $((client_x + x0)) $((client_y + y0)) >/dev/null
  seat press >/dev/null
  for step in 1 2 3 4; do
    seat move $((client_x + x0 + (x1 - x0) * step / 4)) $((client_y + y0 + (y1 - y0) * step / 4)) \
      >/dev/null
  done
  seat release >/dev/null
}

# A key by its Linux input code (Esc is 1), to the window that has the keyboard.
seat_key() {
  seat "key $1" >/dev/null
}

# Runs a program as a Wayland session starts it: no platform chosen by the user.
start_in_session() {
  local log=$1
  shift
  # Full stacks for the leak checker, whose suppressions name the toolkit's Wayland library:
  # the quick unwinder stops inside libraries built without frame pointers.
  env -u QT_QPA_PLATFORM XDG_SESSION_TYPE=wayland \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0" "$@" >"$work/$log.log" 2>&1 &
  program_pid=$!
  pids+=("$program_pid")
}
