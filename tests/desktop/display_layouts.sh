#!/usr/bin/env bash
# End to end: the programs on a desktop of two outputs, a teacher's laptop (DUMMY0) and a projector
# (DUMMY1), laid out side by side or mirrored, on a real X server with openbox. Each step's outputs
# are read with xrandr and the window's place with xwininfo.
#
#   display_layouts.sh <lensdeck> <sizeladder> <scenario>
#
# Layout scenarios, each run with Lensdeck and then with Sizeladder: projector-left,
# projector-right, projector-above, projector-below (the laptop primary; the laptop is switched,
# the window is centred on it, a projector right of it or below it moves up to it and goes back),
# projector-primary (the projector made primary, right of the laptop: it is switched and shows
# the window), no-primary (no primary output: the first lit one, the laptop, is switched).
# primary-changed-extended, primary-changed-mirrored: the primary moves to the projector while the
# lesson is open; the end restores the laptop and only it (its mirror following it), whatever the
# primary is by then.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
lensdeck=$1 sizeladder=$2 scenario=$3
source "$here/lib.sh"
begin_test display-layouts

source "$here/two_programs.sh"
declare -A size_of
size_of=([lensdeck]=1152x864 [sizeladder]=1024x768)

# The frame of window $1 stands centred on the area $2 (WxH+X+Y) of the desktop, within a pixel.
expect_centred_on() {
  local id=$1 area=$2 area_w area_h area_x area_y outer_w outer_h want_x want_y got_x got_y
  IFS='x+' read -r area_w area_h area_x area_y <<<"$area"
  for ((attempt = 0; attempt < 50; attempt++)); do
    read_client_geometry "$id"
    read_frame_extents "$id"
    outer_w=$((client_w + frame_left + frame_right))
    outer_h=$((client_h + frame_top + frame_bottom))
    want_x=$(((area_w - outer_w) / 2)) want_y=$(((area_h - outer_h) / 2))
    ((want_x < 0)) && want_x=0
    ((want_y < 0)) && want_y=0
    want_x=$((want_x + area_x)) want_y=$((want_y + area_y))
    got_x=$((client_x - frame_left)) got_y=$((client_y - frame_top))
    ((got_x - want_x <= 1 && want_x - got_x <= 1 && got_y - want_y <= 1 && want_y - got_y <= 1)) &&
      { echo "  window at $got_x,$got_y: centred on $area"; return 0; }
    sleep 0.1
  done
  fail "window at $got_x,$got_y (outer ${outer_w}x$outer_h); centred on $area would be $want_x,$want_y"
}

start_window_manager
[ "$(screen_size)" = 1920x1080 ] || fail "the server started at $(screen_size)"
for mode in 1920x1080 1152x864 1024x768; do xrandr --addmode DUMMY1 "$mode" || fail "addmode"; done

# Lays the projector out with xrandr arguments $@ and checks the outputs are $found.
lay_out() {
  xrandr --output DUMMY0 --mode 1920x1080 --pos 0x0 --output DUMMY1 --mode 1920x1080 "$@" ||
    fail "the outputs could not be laid out ($*)"
}

# One program in one layout: $1 the program, $2 the output switched, $3 the outputs before, $4
# while the program runs (the switched one first at its place while switched).
run_layout() {
  local program=$1 switched=$2 before=$3 during=$4 area
  expect_outputs "$before" "before $program"
  start "$program"
  expect_outputs "$during" "$program started"
  area=$(sed -n "s/.*$switched=\([^ ]*\).*/\1/p" <<<"$during")
  [ "${area%%+*}" = "${size_of[$program]}" ] || fail "$switched is $area while $program runs"
  expect_centred_on "${window_of[$program]}" "$area"
  close "$program"
  expect_outputs "$before" "$program closed"
}

case "$scenario" in
  projector-left)
    lay_out --pos 0x0 --output DUMMY0 --pos 1920x0 --primary
    for p in lensdeck sizeladder; do
      run_layout $p DUMMY0 "DUMMY0=1920x1080+1920+0 DUMMY1=1920x1080+0+0" \
        "DUMMY0=${size_of[$p]}+1920+0 DUMMY1=1920x1080+0+0"
    done
    ;;
  projector-right)
    lay_out --right-of DUMMY0 --output DUMMY0 --primary
    run_layout lensdeck DUMMY0 "DUMMY0=1920x1080+0+0 DUMMY1=1920x1080+1920+0" \
      "DUMMY0=1152x864+0+0 DUMMY1=1920x1080+1152+0"
    run_layout sizeladder DUMMY0 "DUMMY0=1920x1080+0+0 DUMMY1=1920x1080+1920+0" \
      "DUMMY0=1024x768+0+0 DUMMY1=1920x1080+1024+0"
    ;;
  projector-above)
    lay_out --pos 0x0 --output DUMMY0 --pos 0x1080 --primary
    for p in lensdeck sizeladder; do
      run_layout $p DUMMY0 "DUMMY0=1920x1080+0+1080 DUMMY1=1920x1080+0+0" \
        "DUMMY0=${size_of[$p]}+0+1080 DUMMY1=1920x1080+0+0"
    done
    ;;
  projector-below)
    lay_out --below DUMMY0 --output DUMMY0 --primary
    run_layout lensdeck DUMMY0 "DUMMY0=1920x1080+0+0 DUMMY1=1920x1080+0+1080" \
      "DUMMY0=1152x864+0+0 DUMMY1=1920x1080+0+864"
    run_layout sizeladder DUMMY0 "DUMMY0=1920x1080+0+0 DUMMY1=1920x1080+0+1080" \
      "DUMMY0=1024x768+0+0 DUMMY1=1920x1080+0+768"
    ;;
  projector-primary)
    lay_out --right-of DUMMY0 --primary
    for p in lensdeck sizeladder; do
      run_layout $p DUMMY1 "DUMMY0=1920x1080+0+0 DUMMY1=1920x1080+1920+0" \
        "DUMMY0=1920x1080+0+0 DUMMY1=${size_of[$p]}+1920+0"
    done
    xrandr --current | grep -Eq '^DUMMY1 (dis)?connected primary' || fail "DUMMY1 is no longer primary"
    ;;
  no-primary)
    lay_out --right-of DUMMY0 && xrandr --noprimary || fail "no primary"
    run_layout lensdeck DUMMY0 "DUMMY0=1920x1080+0+0 DUMMY1=1920x1080+1920+0" \
      "DUMMY0=1152x864+0+0 DUMMY1=1920x1080+1152+0"
    ;;
  primary-changed-extended | primary-changed-mirrored)
    if [ "$scenario" = primary-changed-extended ]; then
      lay_out --right-of DUMMY0 --output DUMMY0 --primary
      before="DUMMY0=1920x1080+0+0 DUMMY1=1920x1080+1920+0"
      lensdeck_on="DUMMY0=1152x864+0+0 DUMMY1=1920x1080+1152+0"
      sizeladder_on="DUMMY0=1024x768+0+0 DUMMY1=1920x1080+1024+0"
    else
      lay_out --same-as DUMMY0 --output DUMMY0 --primary
      before="DUMMY0=1920x1080+0+0 DUMMY1=1920x1080+0+0"
      lensdeck_on="DUMMY0=1152x864+0+0 DUMMY1=1152x864+0+0"
      sizeladder_on="DUMMY0=1024x768+0+0 DUMMY1=1024x768+0+0"
    fi
    expect_outputs "$before" "before"
    start lensdeck
    expect_outputs "$lensdeck_on" "Lensdeck started"
    xrandr --output DUMMY1 --primary || fail "the projector could not be made primary"
    start sizeladder
    expect_outputs "$sizeladder_on" "the projector made primary, Sizeladder started"
    close sizeladder
    expect_outputs "$lensdeck_on" "Sizeladder closed"
    close lensdeck
    expect_outputs "$before" "Lensdeck closed"
    ;;
  *) fail "unknown scenario $scenario" ;;
esac
xprop -root _ASTRONOMY_LESSON_DISPLAY_HOLDERS | grep -q 'not found' ||
  fail "the session record is left behind: $(xprop -root _ASTRONOMY_LESSON_DISPLAY_HOLDERS)"
echo "display layout $scenario: passed"
