#!/usr/bin/env bash
# Takes the pictures of the two windows that the README shows, docs/lensdeck.png and
# docs/sizeladder.png: builds both programs in Release as scripts/run.sh does, starts each on the
# Xorg dummy server under openbox, as the end-to-end tests do, and reads the window with its frame
# from the screen once two readings in a row agree. Lensdeck shows its first slide, Sizeladder its
# tiles as they stand at the start.
#
#   window-pictures.sh [folder]      (default: docs; LESSON_JOBS=n limits the compilers)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

if [ "${1:-}" != --on-x ]; then
  out=$(mkdir -p "${1:-$top/docs}" && cd "${1:-$top/docs}" && pwd)
  "$top/scripts/deps.sh" build run test
  build="$top/build/release"
  cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DLESSON_TESTS=OFF >/dev/null
  cmake --build "$build" --target lensdeck sizeladder -j "${LESSON_JOBS:-$(nproc)}"
  exec "$top/tests/support/with-x.sh" xorg -- bash "$top/scripts/window-pictures.sh" --on-x "$build" "$out"
fi

# The steps of the end-to-end tests report their own failures and expect errexit off.
set +e
build=$2 out=$3
source "$top/tests/desktop/lib.sh"
begin_test window-pictures
start_window_manager

# The window $1 with its frame into $work/$2.png.
capture_frame() {
  read_client_geometry "$1"
  read_frame_extents "$1"
  import -window root \
    -crop "$((client_w + frame_left + frame_right))x$((client_h + frame_top + frame_bottom))+$((client_x - frame_left))+$((client_y - frame_top))" \
    +repage "$work/$2.png" || fail "screenshot failed"
}

# Writes window $1 to $out/$2.png once two readings in a row agree, with the pointer off the
# window so that no control is drawn hovered. The PNG carries no time stamp, so the same window
# gives the same file.
picture() {
  local attempt
  move_pointer 0 0
  capture_frame "$1" "$2"
  for ((attempt = 0; attempt < 25; attempt++)); do
    sleep 0.2
    capture_frame "$1" "$2.next"
    if [ "$(compare -metric AE "$work/$2.png" "$work/$2.next.png" null: 2>&1)" = 0 ]; then
      convert "$work/$2.png" -strip -define png:exclude-chunks=date,time \
        -define png:compression-level=9 "$out/$2.png" || fail "could not write $out/$2.png"
      echo "$out/$2.png: $(identify -format '%w x %h' "$out/$2.png")"
      return 0
    fi
    mv "$work/$2.next.png" "$work/$2.png"
  done
  fail "$2: the window kept changing"
}

# Starts program $1 and writes its window, titled $2, once the display has its size $3.
take() {
  local pid window
  "$build/$1/$1" >"$work/$1.log" 2>&1 &
  pid=$!
  pids+=("$pid")
  find_window window "$2"
  expect_screen "$3" "while $1 runs"
  picture "$window" "$1"
  press_keys "$window" alt+F4
  expect_exit "$pid" "$1 closed with Alt+F4"
}

take lensdeck "Телескопы" 1152x864
take sizeladder "Структура" 1024x768
