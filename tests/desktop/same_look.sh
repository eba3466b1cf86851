#!/usr/bin/env bash
# End to end: both programs look the same, pixel for pixel, whatever the session they start in.
#
#   same_look.sh <lensdeck> <sizeladder> <variant>...
#
# Each program runs first as the reference (LC_ALL=C.UTF-8, no scale asked for), then once per
# variant. A variant is one argument of space-separated settings: NAME=value sets an environment
# variable, Xft.NAME=value an X resource of the session (Xft.dpi=144). Every state that shows other
# texts or pictures is compared with the reference's: the client area must have the same size and
# the same pixels. The clicks land on the reference's pixel positions, so a variant that scales or
# moves the mouse shows too. Lensdeck: the start and each section (slide and title); Sizeladder:
# the start (task line, tiles, buttons) and the open help panel.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
lensdeck=$1 sizeladder=$2
shift 2
source "$here/lib.sh"
begin_test same-look

# Client coordinates of the section buttons' centres (0 to 5); of «?» and «закрыть».
section_x=(50 145 240 335 430 525)
section_y=710
help_open=(52 512)
help_close=(752 404)

# The client area of window $1 into $work/$2.ppm.
capture_client() {
  read_client_geometry "$1"
  import -window root -crop "${client_w}x${client_h}+${client_x}+${client_y}" +repage \
    "$work/$2.ppm" || fail "screenshot failed"
}

same_pixels() {
  [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]
}

# Captures the client area of window $1 into $work/$2.ppm once two captures in a row agree, with
# the pointer off the window so that no control is drawn hovered.
capture_settled() {
  local attempt
  move_pointer 0 0
  capture_client "$1" "$2"
  for ((attempt = 0; attempt < 25; attempt++)); do
    sleep 0.2
    capture_client "$1" "$2.next"
    same_pixels "$work/$2.ppm" "$work/$2.next.ppm" && return 0
    mv "$work/$2.next.ppm" "$work/$2.ppm"
  done
  fail "$2: the window kept changing"
}

# Runs "$@" (env and its settings) with Lensdeck; captures its states as lensdeck-$run-*.
capture_lensdeck() {
  local run=$1 pid window section
  shift
  "$@" "$lensdeck" >"$work/lensdeck-$run.log" 2>&1 &
  pid=$!
  pids+=("$pid")
  find_window window "Телескопы"
  expect_legacy_title "$window" "Телескопы"
  expect_screen 1152x864 "while Lensdeck runs ($run)"
  capture_settled "$window" "lensdeck-$run-0"
  for section in 5 4 3 2 1; do
    click "$window" "${section_x[$section]}" "$section_y"
    capture_settled "$window" "lensdeck-$run-$section"
  done
  press_keys "$window" Escape
  expect_exit "$pid" "Lensdeck closed with Esc ($run)"
}

# The same for Sizeladder: sizeladder-$run-start and sizeladder-$run-help.
capture_sizeladder() {
  local run=$1 pid window
  shift
  "$@" "$sizeladder" >"$work/sizeladder-$run.log" 2>&1 &
  pid=$!
  pids+=("$pid")
  find_window window "Структура"
  expect_legacy_title "$window" "Структура"
  expect_screen 1024x768 "while Sizeladder runs ($run)"
  capture_settled "$window" "sizeladder-$run-start"
  click "$window" "${help_open[@]}"
  capture_settled "$window" "sizeladder-$run-help"
  click "$window" "${help_close[@]}"
  press_keys "$window" alt+F4
  expect_exit "$pid" "Sizeladder closed with Alt+F4 ($run)"
}

expect_same_look() {
  local run=$1 state size
  for state in lensdeck-%-0 lensdeck-%-1 lensdeck-%-2 lensdeck-%-3 lensdeck-%-4 lensdeck-%-5 \
    sizeladder-%-start sizeladder-%-help; do
    local reference="$work/${state/\%/reference}.ppm" got="$work/${state/\%/$run}.ppm"
    size=$(identify -format %wx%h "$got")
    [ "$size" = "$(identify -format %wx%h "$reference")" ] ||
      fail "$run: ${state/\%-/}: client $size, unlike the reference's $(identify -format %wx%h "$reference")"
    same_pixels "$reference" "$got" ||
      fail "$run: ${state/\%-/}: $(compare -metric AE "$reference" "$got" null: 2>&1) pixels differ from the reference"
  done
}

start_window_manager
reference=(env -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_FONT_DPI LC_ALL=C.UTF-8)
capture_lensdeck reference "${reference[@]}"
capture_sizeladder reference "${reference[@]}"

for variant in "$@"; do
  settings=() resources=()
  for setting in $variant; do
    case "$setting" in
      Xft.*=*) resources+=("${setting%%=*}: ${setting#*=}") ;;
      *=*) settings+=("$setting") ;;
      *) fail "not a setting: $setting" ;;
    esac
  done
  run=${variant// /,}
  run=${run//\//_}
  if [ ${#resources[@]} -gt 0 ]; then
    printf '%s\n' "${resources[@]}" | xrdb -merge || fail "xrdb $variant"
  fi
  capture_lensdeck "$run" env "${settings[@]}"
  capture_sizeladder "$run" env "${settings[@]}"
  [ ${#resources[@]} -eq 0 ] || xrdb -remove
  expect_same_look "$run"
  echo "same look: $variant"
done
echo "same look: passed"
