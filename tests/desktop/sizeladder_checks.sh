# What Sizeladder's window shows and how it is worked, read from screenshots: shared by the tests
# on X11 and under Wine. Needs lib.sh.

slot_top=(70 150 230 310 390)
tile_height=()
tile_left=320
marker_x=556

# Tile $1 (1 to 5) stands at client top $3 in screenshot $2.
expect_tile_at() {
  expect_area_equals "$2" "$work/tile$1.png" "$tile_left" "$3" 224 "${tile_height[$1]}"
}

# Drags with the left button from client point x0,y0 to x1,y1 through a few moves.
drag() {
  local x0=$1 y0=$2 x1=$3 y1=$4
  move_pointer $((client_x + x0)) $((client_y + y0))
  xdotool mousedown 1
  for step in 1 2 3 4; do
    move_pointer $((client_x + x0 + (x1 - x0) * step / 4)) $((client_y + y0 + (y1 - y0) * step / 4))
  done
  xdotool mouseup 1
  sleep 0.3
}

# The five tiles as ImageMagick decodes them, into $work/tile<N>.png, with their heights.
load_tiles() {
  for i in 1 2 3 4 5; do
    convert "$1/tile$i.gif" "$work/tile$i.png" || fail "tile$i.gif"
    tile_height[$i]=$(identify -format %h "$work/tile$i.png")
  done
}

# In the screenshot "start": every tile 1:1 on its slot and no marker shown. Sets face, the window's
# button-face colour.
expect_start_board() {
  face=$(pixel start 5 300)
  for i in 1 2 3 4 5; do
    expect_tile_at "$i" start "${slot_top[$((i - 1))]}"
    expect_pixel start "$marker_x" $((slot_top[i - 1] + 19)) "$face" "marker $i not seen at start"
  done
}

# From the start order on: a drag that swaps two tiles, one that returns; «проверить» colours the
# markers; «?» opens the help panel over the tiles and «закрыть» closes it. Needs the client_
# variables of the window and face from expect_start_board.
work_the_exercise() {
  local differing slot
  # The top tile, dragged onto the second slot, swaps with the tile there.
  drag 432 89 432 169
  screenshot swapped
  expect_tile_at 1 swapped 150
  expect_tile_at 2 swapped 70

  # A tile dragged out of the window, above it, and released there goes back to its slot.
  drag 432 249 432 -120
  screenshot returned
  expect_tile_at 3 returned 230

  # «проверить»: slot 1 holds its right tile now, the others do not.
  click "$window" 756 512
  sleep 0.3
  screenshot checked
  expect_pixel checked "$marker_x" $((70 + 19)) 00ff00 "slot 1 right"
  for slot in 2 3 4 5; do
    expect_pixel checked "$marker_x" $((slot_top[slot - 1] + 19)) ff0000 "slot $slot wrong"
  done

  # «?» opens the help panel over the tiles; «закрыть» closes it.
  click "$window" 52 512
  sleep 0.3
  screenshot help
  differing=$(compare -metric AE \
    <(convert "$work/help.png" -crop "224x37+$((client_x + tile_left))+$((client_y + 230))" +repage png:-) \
    "$work/tile3.png" null: 2>&1) || true
  [ "$differing" != 0 ] || fail "the help panel does not cover the tiles"
  # Inside its frame the panel, and the memo in it, keep button face.
  expect_pixel help 92 300 "$face" "the open panel's inside"
  expect_pixel help 790 270 "$face" "the memo"
  click "$window" 752 404
  sleep 0.3
  screenshot closed
  expect_tile_at 3 closed 230
  expect_pixel closed 5 300 "$face" "the window is button face again"
}
