# Shared steps of the end-to-end tests: a window manager, the programs' windows, the display mode
# and screenshots, all read from the real X server that tests/support/with-x.sh started.

# Makes the scratch folder $work and arranges that everything started later (the programs in
# $pids, the window manager) is stopped and the folder removed when the script ends, however it ends.
begin_test() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/$1-e2e.XXXXXX")
  pids=()
  trap end_test EXIT
}

end_test() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  kill "${wm_pid:-}" 2>/dev/null
  rm -rf "$work"
}

fail() {
  echo "FAIL: $*" >&2
  local log
  for log in "$work"/*.log; do
    [ -s "$log" ] && { echo "--- $(basename "$log"):" >&2; tail -n 20 "$log" >&2; }
  done
  exit 1
}

# Runs "$@" until it succeeds, for at most $1 tenths of a second.
retry() {
  local tenths=$1
  shift
  for ((i = 0; i < tenths; i++)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# openbox, with its stock key bindings (Alt+F4 closes the active window).
start_window_manager() {
  # The first key xdotool presses comes from the server's XTEST keyboard, which then becomes the
  # source of the core keyboard; the server announces that as a new keyboard mapping, and openbox
  # answers by dropping and taking again every key grab it holds. A shortcut pressed right then,
  # such as the Alt+F4 that is to close a program, can fall between the two and go to the program
  # instead. One key pressed before openbox starts makes that switch while nobody listens.
  xdotool key Shift_L || fail "xdotool could not press a key"
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  retry 100 xprop -root _NET_SUPPORTING_WM_CHECK || fail "openbox did not start"
  # Its check window appears before it manages windows; wait for the full set of root properties.
  retry 100 sh -c 'xprop -root _NET_CLIENT_LIST_STACKING | grep -q -v "not found"' || true
  # Even then, a window mapped within about a tenth of a second stays unmapped for good: it falls
  # between openbox's start-up steps, as a release build's does. Half a second covers that.
  sleep 0.5
}

screen_size() {
  xrandr --current | sed -n 's/.*current \([0-9]*\) x \([0-9]*\),.*/\1x\2/p' | head -n 1
}

expect_screen() {
  local want=$1 got
  retry 50 sh -c "xrandr --current | grep -q 'current ${want/x/ x },'" || true
  got=$(screen_size)
  [ "$got" = "$want" ] || fail "display is $got, expected $want ($2)"
}

# The bytes of $1 as xprop prints an 8-bit property in hexadecimal: "0xd0, 0xa2, ...".
hex_bytes() {
  printf %s "$1" | od -An -v -tx1 | tr -s ' \n' '  ' | sed 's/^ *//; s/ *$//; s/ /, 0x/g; s/^/0x/'
}

# The windows the window manager lists as its clients, or where it keeps no such list (XWayland's),
# every window there is.
client_windows() {
  local clients
  clients=$(xprop -root -notype _NET_CLIENT_LIST 2>/dev/null | grep -o '0x[0-9a-f]*')
  [ -n "$clients" ] || clients=$(xwininfo -root -tree 2>/dev/null | grep -o '^ *0x[0-9a-f]*')
  echo $clients
}

# Sets the variable named $1 to the id of the visible window that the window manager lists with
# the title $2. The title is read as a current window manager reads it, from _NET_WM_NAME, and
# compared byte for byte, so neither the caller's locale nor the legacy WM_NAME plays a part.
find_window() {
  local -n found_window=$1
  local title=$2 want id attempt
  want="_NET_WM_NAME = $(hex_bytes "$title")"
  for ((attempt = 0; attempt < 100; attempt++)); do
    for id in $(client_windows); do
      [ "$(xprop -id "$id" -notype -f _NET_WM_NAME 8x _NET_WM_NAME 2>/dev/null)" = "$want" ] &&
        xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' &&
        { found_window=$id; return 0; }
    done
    sleep 0.1
  done
  fail "no window titled \"$title\""
}

# The legacy WM_NAME of window $1 is $2 too. xprop decodes it by its own locale, set here.
expect_legacy_title() {
  local got
  got=$(LC_ALL=C.UTF-8 xprop -id "$1" -notype WM_NAME)
  [ "$got" = "WM_NAME = \"$2\"" ] || fail "legacy title: $got; expected \"$2\""
}

# Sets client_x, client_y, client_w, client_h: the client area on the screen.
read_client_geometry() {
  local info
  info=$(xwininfo -id "$1")
  client_x=$(sed -n 's/.*Absolute upper-left X: *\(-*[0-9]*\)/\1/p' <<<"$info")
  client_y=$(sed -n 's/.*Absolute upper-left Y: *\(-*[0-9]*\)/\1/p' <<<"$info")
  client_w=$(sed -n 's/.*Width: *\([0-9]*\)/\1/p' <<<"$info")
  client_h=$(sed -n 's/.*Height: *\([0-9]*\)/\1/p' <<<"$info")
}

# Sets frame_left, frame_right, frame_top, frame_bottom from the window manager's frame extents.
read_frame_extents() {
  local extents
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
  IFS=, read -r frame_left frame_right frame_top frame_bottom <<<"$extents"
  : "${frame_left:=0}" "${frame_right:=0}" "${frame_top:=0}" "${frame_bottom:=0}"
}

expect_above() {
  xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE ||
    fail "window is not kept above others: $(xprop -id "$1" _NET_WM_STATE)"
}

# The frame is centred on the screen: left = (screen width - outer width) / 2, the same for top.
# The window manager frames a window a moment after it is mapped and the program then places it
# once more, so the check waits up to five seconds for the window to settle.
expect_centred() {
  local id=$1 screen_w=$2 screen_h=$3 outer_w outer_h want_x want_y got_x got_y
  for ((attempt = 0; attempt < 50; attempt++)); do
    read_client_geometry "$id"
    read_frame_extents "$id"
    outer_w=$((client_w + frame_left + frame_right))
    outer_h=$((client_h + frame_top + frame_bottom))
    want_x=$(((screen_w - outer_w) / 2)) want_y=$(((screen_h - outer_h) / 2))
    ((want_x < 0)) && want_x=0
    ((want_y < 0)) && want_y=0
    got_x=$((client_x - frame_left)) got_y=$((client_y - frame_top))
    # openbox may move a window by a pixel to keep it on its grid; allow that.
    ((got_x - want_x <= 1 && want_x - got_x <= 1 && got_y - want_y <= 1 && want_y - got_y <= 1)) &&
      return 0
    sleep 0.1
  done
  fail "window at $got_x,$got_y (outer ${outer_w}x$outer_h); centred would be $want_x,$want_y"
}

# A screenshot of the whole screen into $work/$1.png.
screenshot() {
  import -window root "$work/$1.png" || fail "screenshot failed"
}

# The colour of client pixel x,y of the last screenshot $1, as RRGGBB.
pixel() {
  convert "$work/$1.png" -format "%[hex:p{$((client_x + $2)),$((client_y + $3))}]" info: | cut -c1-6 | tr A-F a-f
}

expect_pixel() {
  local got
  got=$(pixel "$1" "$2" "$3")
  [ "$got" = "$4" ] || fail "pixel $2,$3 is #$got, expected #$4 ($5)"
}

# Compares a w×h area at client x,y of screenshot $1 with picture file $2 (already decoded PPM/PNG);
# fails when any sample differs by more than 2.
expect_area_equals() {
  local shot=$1 picture=$2 x=$3 y=$4 w=$5 h=$6 differing
  convert "$work/$shot.png" -crop "${w}x${h}+$((client_x + x))+$((client_y + y))" +repage \
    "$work/$shot-area.png"
  differing=$(compare -metric AE -fuzz 1% "$work/$shot-area.png" "$picture" null: 2>&1) || true
  [ "$differing" = "0" ] || fail "$shot: $differing pixels differ from $(basename "$picture")"
}

# Moves the pointer to screen point x,y (kept on the screen, as the server keeps it) and waits
# until it is there. xdotool's own wait is for the pointer to leave where it was, so it is asked
# for only when the pointer will move; otherwise it waits 15 seconds in vain.
move_pointer() {
  local x=$1 y=$2 size width height
  size=$(screen_size)
  width=${size%x*} height=${size#*x}
  ((x < 0)) && x=0
  ((y < 0)) && y=0
  ((x >= width)) && x=$((width - 1))
  ((y >= height)) && y=$((height - 1))
  [ "$(xdotool getmouselocation --shell | sed -n 's/^[XY]=//p' | paste -sd ' ')" = "$x $y" ] ||
    xdotool mousemove --sync "$x" "$y"
}

# Whether window $1 is the active one and holds the input focus.
is_active() {
  local active focus
  active=$(xprop -root -notype _NET_ACTIVE_WINDOW 2>/dev/null | grep -o '0x[0-9a-f]*')
  focus=$(xdotool getwindowfocus 2>/dev/null)
  [ -n "$active" ] && [ -n "$focus" ] && (($1 == active && $1 == focus))
}

# Makes window $1 the active one and waits until it is, with the input focus. xdotool's own
# "windowactivate --sync" is not used: it gives up when it reads no active window at all, as
# openbox reports for a moment while it moves the focus, and then drops every command chained
# after it, such as the key that was to close the window.
activate() {
  is_active "$1" && return 0
  xdotool windowactivate "$1" 2>/dev/null
  retry 100 is_active "$1" || fail "window $1 did not become active"
}

# Presses keys $2 (xdotool's names) in window $1, once it is active.
press_keys() {
  activate "$1"
  xdotool key "$2" || fail "xdotool key $2"
}

# Clicks client point x,y of window $1 with the left button.
click() {
  move_pointer $((client_x + $2)) $((client_y + $3))
  xdotool click 1
}

# Waits for process $1 to end and checks that it ended with status 0.
expect_exit() {
  local pid=$1 status
  for ((i = 0; i < 100; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    # What the window manager and the server saw, to tell a lost key from a busy program.
    echo "active window: $(xprop -root -notype _NET_ACTIVE_WINDOW)" >&2
    echo "input focus: $(xdotool getwindowfocus 2>&1)" >&2
    echo "clients: $(xprop -root -notype _NET_CLIENT_LIST)" >&2
    echo "process: $(grep -E '^State' "/proc/$pid/status" 2>&1)" >&2
    fail "the program did not end ($2)"
  fi
  wait "$pid"
  status=$?
  [ "$status" -eq 0 ] || fail "the program ended with status $status ($2)"
}

# Fails unless the window manager allows exactly the listed actions among those a title bar's
# boxes and border stand for ($2...: MOVE RESIZE MINIMIZE MAXIMIZE_HORZ MAXIMIZE_VERT CLOSE).
expect_allowed_actions() {
  local id=$1 allowed action want
  shift
  allowed=$(xprop -id "$id" _NET_WM_ALLOWED_ACTIONS)
  for action in MOVE RESIZE MINIMIZE MAXIMIZE_HORZ MAXIMIZE_VERT CLOSE; do
    want=no
    [[ " $* " == *" $action "* ]] && want=yes
    if grep -q "_NET_WM_ACTION_${action}\b" <<<"$allowed"; then
      [ "$want" = yes ] || fail "the window manager allows $action: $allowed"
    else
      [ "$want" = no ] || fail "the window manager does not allow $action: $allowed"
    fi
  done
}

# Fails unless the window's Motif hints ask for functions $2 and decorations $3 (hexadecimal).
expect_motif_hints() {
  local got
  got=$(xprop -id "$1" _MOTIF_WM_HINTS | sed -n 's/.*= *//p' | tr -d ' ')
  [ "$got" = "0x3,$2,$3,0x0,0x0" ] || fail "Motif hints $got, expected functions $2, decorations $3"
}

# The X outputs' geometries, as xrandr shows them: "DUMMY0=1152x864+0+0 DUMMY1=1920x1080+1152+0".
output_geometries() {
  xrandr --current |
    sed -n 's/^\(DUMMY[0-9]*\) \(dis\)\{0,1\}connected \(primary \)\{0,1\}\([0-9]*x[0-9]*+[0-9]*+[0-9]*\).*/\1=\4/p' |
    paste -sd ' '
}

expect_outputs() {
  local attempt
  for ((attempt = 0; attempt < 50; attempt++)); do
    [ "$(output_geometries)" = "$1" ] && break
    sleep 0.1
  done
  [ "$(output_geometries)" = "$1" ] || fail "outputs: $(output_geometries); expected $1 ($2)"
  echo "  $2: $1"
}
