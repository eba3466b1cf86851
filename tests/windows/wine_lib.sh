# Shared steps of the tests under Wine, on top of the end-to-end helpers of tests/desktop/lib.sh:
# a Wine prefix of its own set up like a classroom PC, the installer run silently, the programs
# started from where it installed them, the registry, and what Windows itself says about the
# screen and a window.
source "$(dirname "${BASH_SOURCE[0]}")/../desktop/lib.sh"

export WINEDEBUG=-all WINEARCH=win64 LC_ALL=C.UTF-8
# No Mono or Gecko: nothing here needs them, and Wine would offer to download them.
export WINEDLLOVERRIDES="mscoree,mshtml="
install_folder='C:\Program Files\AstronomyLesson'

# A prefix of its own for the test in $work, at $1 dots per inch: a copy of the one that
# wine_prefixes.sh made before the tests (in $LESSON_WINE_PREFIXES). Wine's DLLs in system32, which
# are most of a prefix and which Wine only reads, are hard links to the made prefix's where both
# folders are on one file system; all else is copied, so nothing the test does reaches the made one.
new_prefix() {
  local made=${LESSON_WINE_PREFIXES:-}/$1 system32=drive_c/windows/system32
  [ -n "${LESSON_WINE_PREFIXES:-}" ] && [ -f "$made/system.reg" ] ||
    fail "no Wine prefix at $1 DPI in ${LESSON_WINE_PREFIXES:-(LESSON_WINE_PREFIXES is not set)}:" \
      "the test windows.wine_prefixes makes them"
  export WINEPREFIX=$work/prefix
  mkdir "$WINEPREFIX" &&
    tar -C "$made" --exclude="./$system32" -cf - . | tar -C "$WINEPREFIX" -xf - ||
    fail "could not copy the prefix $made"
  cp -al "$made/$system32" "$WINEPREFIX/${system32%/*}/" 2>/dev/null || {
    rm -rf "${WINEPREFIX:?}/$system32"
    cp -a "$made/$system32" "$WINEPREFIX/${system32%/*}/" || fail "could not copy $made/$system32"
  }
}

# Runs the installer $1 silently and waits for it and everything it started.
install_silently() {
  wine "$1" /S >"$work/install.log" 2>&1 || fail "the installer failed"
  wineserver -w
}

# The installed folder as a Unix path.
installed_path() { winepath -u "$install_folder" 2>/dev/null; }

# Starts installed program $1 (lensdeck or sizeladder); its process id is left in $program_pid.
start_installed() {
  wine "$install_folder\\$1.exe" >"$work/$1.log" 2>&1 &
  program_pid=$!
  pids+=("$program_pid")
}

# Runs the Wine command "$@" and passes on its standard output, standard error and exit status.
# Now and then (about once in a thousand starts on a busy machine of 15 processors) Wine fails to
# start a process at all: its loader finds the address of the shared user data page taken and the
# process ends with status 1 before any of the program has run, writing nothing but, on Wine's
# "virtual" error channel, the line below. Only that failure is run again, three times at most;
# each is logged (wine_misses.log, shown at the test's end). Any other failure, however it looks,
# is the command's own and is passed on as it is.
wine_start_failure='err:virtual:virtual_alloc_first_teb wine: failed to map the shared user data'
wine_tries() {
  local try status out=$work/wine_tries.out err=$work/wine_tries.err
  for ((try = 1; ; try++)); do
    WINEDEBUG=-all,err+virtual "$@" >"$out" 2>"$err"
    status=$?
    if ((status != 1 || try == 3)) || [ -s "$out" ] || ! grep -q -F "$wine_start_failure" "$err"; then
      cat "$out"
      cat "$err" >&2
      return "$status"
    fi
    echo "wine_tries: $* did not start (try $try): $(head -c 300 "$err")" >>"$work/wine_misses.log"
  done
}

# Whether registry key $1 (with /v, its value) exists (status 0) or not (1), as reg query
# answers, with reg query's arguments after it; the query's output is passed on. A query that
# fails for another reason returns 2 and says why on standard error.
reg_key_exists() {
  local said status
  said=$(wine_tries wine reg query "$@" 2>"$work/reg_query.err")
  status=$?
  printf '%s\n' "$said"
  ((status == 0)) && return 0
  ((status == 1)) && grep -q -E '^reg: Unable to find the specified registry (key|value)' <<<"$said" &&
    return 1
  echo "reg query $* failed (exit status $status): $said $(head -c 300 "$work/reg_query.err")" >&2
  return 2
}

# Registry key $1 does not exist; $2 names it for the failure.
expect_no_key() {
  reg_key_exists "$1" >/dev/null
  case $? in
    0) fail "$2 is left" ;;
    2) fail "could not read the registry for $2" ;;
  esac
}

# Exports registry key $1 into file $2 (a Unix path; UTF-16, which keeps the Cyrillic that reg
# query's console output loses): status 0, or 1 where the key does not exist. An export that fails
# for another reason returns 2 and says why on standard error.
reg_export() {
  local said status
  rm -f "$2"
  said=$(wine_tries wine reg export "$1" "$(winepath -w "$2")" /y 2>"$work/reg_export.err")
  status=$?
  ((status == 0)) && [ -f "$2" ] && return 0
  ((status == 1)) && grep -q -F 'reg: Unable to find the specified registry key' <<<"$said" && return 1
  echo "reg export $1 failed (exit status $status): $said $(head -c 300 "$work/reg_export.err")" >&2
  return 2
}

# Runs the probe (window_probe.exe) for the screen, or for the window titled $1, and sets the
# variables it prints: screen_w, screen_h, screen_dpi, and for a window outer_x, outer_y, outer_w,
# outer_h, client_x, client_y, client_w, client_h, topmost, window_dpi, minimise_box,
# maximise_box, system_menu, title_icon. The client_ values are
# the ones lib.sh's pixel and click helpers use.
probe() {
  local said
  said=$(wine_tries wine "$probe_exe" "$@" | tr -d '\r') ||
    fail "the probe found no window \"$*\""
  [[ "$said" =~ ^[a-z_=0-9\ -]*$ ]] || fail "the probe said: $said"
  eval "$said"
}

# The display as both the X server and Windows see it is $1 (WxH); $2 says when.
expect_display() {
  expect_screen "$1" "$2"
  probe
  [ "${screen_w}x$screen_h" = "$1" ] || fail "GetSystemMetrics says ${screen_w}x$screen_h, not $1 ($2)"
}

# Probes the window titled $1 until Windows has it centred on a screen of $2 x $3: the window
# manager frames a new window a moment after it is mapped, and Wine hands the move back to Windows.
# Then checks that it is kept above others.
expect_centred_above() {
  local want_x want_y
  for ((attempt = 0; attempt < 30; attempt++)); do
    probe "$1"
    want_x=$((($2 - outer_w) / 2)) want_y=$((($3 - outer_h) / 2))
    ((want_x < 0)) && want_x=0
    ((want_y < 0)) && want_y=0
    ((outer_x == want_x && outer_y == want_y)) && break
    sleep 0.2
  done
  ((outer_x == want_x && outer_y == want_y)) ||
    fail "window at $outer_x,$outer_y (outer ${outer_w}x$outer_h); centred is $want_x,$want_y"
  [ "$topmost" = 1 ] || fail "the window is not topmost"
}

# Ends the test's Wine processes before lib.sh removes the scratch folder with the prefix.
end_wine_test() {
  [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null
  [ -s "$work/wine_misses.log" ] && cat "$work/wine_misses.log" >&2
  end_test
}

# The title bar of the window last probed has the boxes $1 (minimise_box=.. maximise_box=..
# system_menu=.. title_icon=.., as the probe prints them).
expect_title_bar() {
  local got="minimise_box=$minimise_box maximise_box=$maximise_box system_menu=$system_menu"
  got+=" title_icon=$title_icon"
  [ "$got" = "$1" ] || fail "title bar: $got, expected $1"
}

# Sets frame_x, frame_y, frame_w, frame_h: the screen rectangle of the window manager's frame
# around X window $1, that is of its ancestor just below the root.
read_frame_geometry() {
  local id=$1 root parent info
  root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
  for ((depth = 0; depth < 10; depth++)); do
    parent=$(xwininfo -tree -id "$id" | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')
    [ -n "$parent" ] || fail "no parent for window $id"
    [ "$parent" = "$root" ] && break
    id=$parent
  done
  info=$(xwininfo -id "$id")
  frame_x=$(sed -n 's/.*Absolute upper-left X: *\(-*[0-9]*\)/\1/p' <<<"$info")
  frame_y=$(sed -n 's/.*Absolute upper-left Y: *\(-*[0-9]*\)/\1/p' <<<"$info")
  frame_w=$(sed -n 's/.*Width: *\([0-9]*\)/\1/p' <<<"$info")
  frame_h=$(sed -n 's/.*Height: *\([0-9]*\)/\1/p' <<<"$info")
}

# One line with the sizes of the window titled $1 (X window $2) as Windows counts them (outer and
# client) and as the X server has them (the client window and the window manager's frame).
window_sizes() {
  local info
  probe "$1"
  info=$(xwininfo -id "$2")
  read_frame_geometry "$2"
  echo "Windows outer ${outer_w}x$outer_h client ${client_w}x$client_h," \
    "X client $(sed -n 's/.*Width: *\([0-9]*\)/\1/p' <<<"$info")x$(
      sed -n 's/.*Height: *\([0-9]*\)/\1/p' <<<"$info") frame ${frame_w}x$frame_h"
}

# Drags with the left button from screen point $1,$2 to $3,$4 through a few moves, as a hand does.
drag_on_screen() {
  move_pointer "$1" "$2"
  xdotool mousedown 1
  sleep 0.1
  for step in 1 2 3 4; do
    move_pointer $(($1 + ($3 - $1) * step / 4)) $(($2 + ($4 - $2) * step / 4))
    sleep 0.05
  done
  xdotool mouseup 1
  sleep 0.5
}

# The window titled $1 (X window $2) keeps its size, on both sides, when the outermost pixels of
# its frame are dragged outwards: the middle of the right edge, the middle of the bottom edge and
# the bottom-right corner. The sizes are printed for the log.
expect_frame_not_draggable() {
  local title=$1 id=$2 before after grip grip_x grip_y
  before=$(window_sizes "$title" "$id") || exit 1
  echo "before the drags: $before"
  for grip in right bottom corner; do
    read_frame_geometry "$id"
    grip_x=$((frame_x + frame_w - 1)) grip_y=$((frame_y + frame_h - 1))
    [ "$grip" = right ] && grip_y=$((frame_y + frame_h / 2))
    [ "$grip" = bottom ] && grip_x=$((frame_x + frame_w / 2))
    drag_on_screen "$grip_x" "$grip_y" $((grip_x + 80)) $((grip_y + 60))
    after=$(window_sizes "$title" "$id") || exit 1
    [ "$after" = "$before" ] ||
      fail "dragging the $grip of the frame (from $grip_x,$grip_y) resized the window:" \
        "$before; now $after"
  done
  echo "after the drags: $after"
}

# The window titled $1 is maximised by the command its maximise box sends: Windows then has it
# maximised over the whole $2 x $3 screen. Restored, it has its size and place again. (openbox
# maximises only windows that it may also resize; a window that Windows alone has maximised is
# restored by Wine at the window manager's next configure event.)
expect_maximised_and_restored() {
  local title=$1 normal
  probe "$title"
  normal="outer ${outer_w}x$outer_h client ${client_w}x$client_h at $outer_x,$outer_y"
  probe "$title" maximise
  retry 50 sh -c "wine '$probe_exe' '$title' | grep -q ' maximised=1 '" ||
    fail "the window was not maximised"
  probe "$title"
  echo "maximised: outer ${outer_w}x$outer_h at $outer_x,$outer_y, client ${client_w}x$client_h"
  ((outer_x <= 0 && outer_y <= 0 && outer_x + outer_w >= $2 && outer_y + outer_h >= $3)) ||
    fail "maximised, the window covers $outer_x,$outer_y ${outer_w}x$outer_h, not the screen"
  ((client_w == $2)) || fail "maximised, the client is ${client_w} wide, not $2"
  probe "$title" restore
  retry 50 sh -c "wine '$probe_exe' '$title' | grep -q ' maximised=0 '" ||
    fail "the window was not restored"
  expect_centred_above "$title" "$2" "$3"
  [ "outer ${outer_w}x$outer_h client ${client_w}x$client_h at $outer_x,$outer_y" = "$normal" ] ||
    fail "restored: outer ${outer_w}x$outer_h client ${client_w}x$client_h at $outer_x,$outer_y;" \
      "before: $normal"
}
