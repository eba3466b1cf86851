# What Lensdeck's window shows, read from screenshots: shared by the tests on X11 and under Wine.
# Needs lib.sh and the slides decoded by djpeg into $work/slide<N>.ppm (decode_slides).

# Client coordinates of the section buttons' centres (0 to 5), of their strips' fill, and of "выход".
section_x=(50 145 240 335 430 525)
button_y=710
strip_y=690
exit_x=1015

# The six slides as the reference decoder gives them, with the settings the program decodes with.
decode_slides() {
  for i in 0 1 2 3 4 5; do
    djpeg -dct float -ppm -outfile "$work/slide$i.ppm" "$1/slide$i.jpg" || fail "djpeg slide$i"
  done
}

# Section $1 is on show in screenshot $2: its strip lime, the others white, its slide 1:1.
expect_section_on_show() {
  local section=$1 shot=$2
  for i in 0 1 2 3 4 5; do
    if [ "$i" = "$section" ]; then
      expect_pixel "$shot" "${section_x[$i]}" "$strip_y" 00ff00 "strip $i lime"
    else
      expect_pixel "$shot" "${section_x[$i]}" "$strip_y" ffffff "strip $i white"
    fi
  done
  expect_area_equals "$shot" "$work/slide$section.ppm" 11 68 1055 595
}

# Clicks every section button, from the last to the first and the first again, and checks that
# each shows its section.
visit_every_section() {
  local attempt
  for section in 5 4 3 2 1 0 0; do
    click "$1" "${section_x[$section]}" "$button_y"
    # A loaded machine may take more than a moment over the click: its strip turning lime shows
    # it has been handled (for 10 s at most), and the window is taken a moment later.
    for ((attempt = 0; attempt < 50; attempt++)); do
      screenshot "section$section"
      [ "$(pixel "section$section" "${section_x[$section]}" "$strip_y")" = 00ff00 ] && break
      sleep 0.2
    done
    sleep 0.3
    screenshot "section$section"
    expect_section_on_show "$section" "section$section"
  done
}
