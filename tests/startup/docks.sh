#!/usr/bin/env bash
# End to end: a dock or task bar ties each program's window to its menu entry.
#
#   docks.sh x11 <lensdeck> <sizeladder> <packaging-dir>
#       on a real X server with openbox (tests/support/with-x.sh xorg): the class in the window's
#       WM_CLASS is the entry's StartupWMClass, and its instance the command, also when the
#       program is started under another name
#   docks.sh wayland <seat-driver.so> <lensdeck> <sizeladder> <packaging-dir>
#       in weston without XWayland, the programs on the toolkit's Wayland platform: the window's
#       app id is the entry's name (its file name without ".desktop")
#
# Each program is then closed and must end with status 0.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
scenario=$1
shift
source "$here/../desktop/lib.sh"
source "$here/../desktop/wayland_lib.sh"
begin_test "docks-$scenario"

# The value of key $2 in desktop entry file $1.
entry_value() {
  sed -n "s/^$2=//p" "$1"
}

# expect_window_class <command as started> <title> <entry file> <program name>
expect_window_class() {
  local started=$1 title=$2 entry=$3 command=$4 class wm_class
  env -u QT_QPA_PLATFORM "$started" >"$work/$command.log" 2>&1 &
  program_pid=$!
  pids+=("$program_pid")
  find_window window "$title"
  class=$(xprop -id "$window" -notype WM_CLASS)
  wm_class=$(entry_value "$entry" StartupWMClass)
  [ "$class" = "WM_CLASS = \"$(basename "$started")\", \"$wm_class\"" ] ||
    fail "$title started as $(basename "$started"): $class; the entry has StartupWMClass=$wm_class"
  [ "$(entry_value "$entry" Exec)" = "$command" ] ||
    fail "$entry starts $(entry_value "$entry" Exec)"
  echo "$title started as $(basename "$started"): $class"
  press_keys "$window" alt+F4
  expect_exit "$program_pid" "$title closed with Alt+F4"
}

# expect_app_id <program> <title> <entry file>
expect_app_id() {
  local program=$1 title=$2 entry=$3 app_id
  start_in_session "$(basename "$program")" "$program"
  find_surface "$title"
  app_id=$(seat "app-id $title")
  [ "$app_id" = "$(basename "$entry" .desktop)" ] ||
    fail "$title has the app id \"$app_id\"; its entry is $(basename "$entry")"
  echo "$title: app id $app_id"
  seat "close $title" >/dev/null
  expect_exit "$program_pid" "$title closed by the compositor's close request"
}

case "$scenario" in
  x11)
    lensdeck=$1 sizeladder=$2 packaging=$3
    start_window_manager
    start_size=$(screen_size)
    # A link under another name changes the instance, as the ICCCM has it, but not the class.
    ln -s "$lensdeck" "$work/telescopes"
    lesson=$packaging/org.astrolesson.Lensdeck.desktop
    exercise=$packaging/org.astrolesson.Sizeladder.desktop
    expect_window_class "$lensdeck" "Телескопы" "$lesson" lensdeck
    expect_window_class "$work/telescopes" "Телескопы" "$lesson" lensdeck
    expect_window_class "$sizeladder" "Структура" "$exercise" sizeladder
    expect_screen "$start_size" "after both programs ended"
    ;;
  wayland)
    driver=$1 lensdeck=$2 sizeladder=$3 packaging=$4
    compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null ||
      cannot_run_wayland "no Wayland platform for the toolkit (package qt6-wayland)"
    start_weston "$driver"
    expect_app_id "$lensdeck" "Телескопы" "$packaging/org.astrolesson.Lensdeck.desktop"
    expect_app_id "$sizeladder" "Структура" "$packaging/org.astrolesson.Sizeladder.desktop"
    ;;
  *) fail "unknown scenario $scenario" ;;
esac
echo "docks $scenario: passed"
