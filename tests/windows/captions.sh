#!/usr/bin/env bash
# Under Wine on a real X server with openbox: every button caption, text line and the help text of
# both windows is drawn whole by the Windows build, with the toolkit, style plugin and fonts that
# the installer installs, in a fresh prefix at the given DPI. The checks (caption_check.cpp,
# text_check.cpp, one of each for each program) run from the installed folder, beside the programs.
#
#   captions.sh <installer> <dpi> <check.exe>...
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
installer=$1 dpi=$2
shift 2
source "$here/wine_lib.sh"
begin_test wine-captions
trap end_wine_test EXIT

start_window_manager
new_prefix "$dpi"
install_silently "$installer"
folder=$(installed_path) || fail "no installed folder"
[ "$#" -gt 0 ] || fail "no checks to run"
for check in "$@"; do
  name=$(basename "$check")
  cp "$check" "$folder/" || fail "could not copy $name"
  wine "$install_folder\\$name" >"$work/${name%.exe}.log" 2>&1
  status=$?
  tr -d '\r' <"$work/${name%.exe}.log"
  [ "$status" = 0 ] || fail "$name: a text is cut (exit status $status)"
  rm -f "$folder/$name"
done
echo "captions and texts under Wine at $dpi DPI: passed"
