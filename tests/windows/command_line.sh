#!/usr/bin/env bash
# Under Wine on a real X server: both installed programs answer --version and --help on a
# redirected standard output (a file, a pipe) with exit code 0, the same bytes as on Linux, and
# leave the display as it was. A program that opened its window (or a message box) would not end
# by itself: each run is given a minute.
#
#   command_line.sh <installer> <window_probe.exe> <version> <expected-output-dir>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
installer=$1 probe_exe=$2 version=$3 expected=$4
source "$here/wine_lib.sh"
begin_test wine-command-line
trap end_wine_test EXIT

new_prefix 96
install_silently "$installer"
expect_display 1920x1080 "before the programs start"

# run_case <name> <program> <exit> <stdout-file> [args...]; the output goes to a file, then
# through a pipe.
run_case() {
  local name=$1 program=$2 want_status=$3 want_out=$4 status
  shift 4
  wine_tries timeout 60 wine "$install_folder\\$program.exe" "$@" >"$work/$name.out" 2>"$work/$name.err"
  status=$?
  [ "$status" = "$want_status" ] ||
    fail "$name: exit code $status, expected $want_status; standard error: $(head -c 500 "$work/$name.err")"
  cmp -s "$work/$name.out" "$want_out" ||
    fail "$name: standard output differs: $(diff "$want_out" "$work/$name.out" | head -n 20)"
  wine_tries timeout 60 wine "$install_folder\\$program.exe" "$@" 2>/dev/null | cat >"$work/$name.piped"
  cmp -s "$work/$name.piped" "$want_out" || fail "$name: through a pipe the output differs"
  expect_display 1920x1080 "after $name"
  echo "$name: exit $status, output as expected"
}

for program in lensdeck sizeladder; do
  echo "$program $version" >"$work/$program.version"
  run_case "$program.version" "$program" 0 "$work/$program.version" --version
  run_case "$program.help" "$program" 0 "$expected/$program-help.txt" --help
  run_case "$program.help-first" "$program" 0 "$expected/$program-help.txt" stray --help --version
done
echo "command line under Wine: passed"
