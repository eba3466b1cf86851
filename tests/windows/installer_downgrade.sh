#!/usr/bin/env bash
# Under Wine on a real X server with openbox: the installer does not put an earlier version over a
# later one. With a later version installed (an installer made from the same script CPack wrote,
# with a higher version), this installer run silently, for all users or for the current user,
# ends with exit code 1638 and changes nothing; run by hand it says so in a dialog, and ends the
# same way once the dialog is closed. With /AllowDowngrade it installs this version, whose files
# are the program folder's, byte for byte.
#
#   installer_downgrade.sh <installer> <windows build folder>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
installer=$1 build=$2
source "$here/wine_lib.sh"
begin_test wine-installer-downgrade
trap end_wine_test EXIT

[ -f "$installer" ] || fail "no installer $installer (bash scripts/windows.sh builds it)"
version=$(basename "$installer" -win64.exe)
version=${version#AstronomyLesson-}
script=$build/_CPack_Packages/win64/NSIS/project.nsi
[ -f "$script" ] || fail "no installer script $script"
grep -q "^!define VERSION \"$version\"\$" "$script" || fail "the script does not define VERSION $version"
sed -e 's/^!define VERSION ".*"$/!define VERSION "99.0.0"/' \
  -e "s|^OutFile .*|OutFile \"$work/later.exe\"|" "$script" >"$work/later.nsi"
makensis -V2 '-XSetCompressor /FINAL zlib' "$work/later.nsi" >"$work/makensis.log" 2>&1 ||
  fail "makensis could not build the later installer"

start_window_manager
new_prefix 96
folder=$(installed_path)
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\AstronomyLesson'
# The DisplayVersion of the entry in hive $1, empty when there is none ("unreadable" where the
# registry could not be read).
entry_version() {
  local said
  said=$(reg_key_exists "$1\\$uninstall_key" /v DisplayVersion)
  case $? in
    1) return 0 ;;
    2) echo unreadable; return 0 ;;
  esac
  tr -d '\r' <<<"$said" | awk '$1 == "DisplayVersion" { print $3 }'
}
# Runs an installer with the arguments after it; its exit status is left in $status. A Unix shell
# sees the low byte of a Windows exit code: 1638 comes as 102.
refused=$((1638 % 256))
run_installer() {
  wine "$@" >>"$work/install.log" 2>&1
  status=$?
  wineserver -w
}

run_installer "$work/later.exe" /S /AllUsers
[ "$status" = 0 ] && [ "$(entry_version HKLM)" = 99.0.0 ] ||
  fail "the later installer: exit $status, entry $(entry_version HKLM)"
for mode in AllUsers CurrentUser; do
  run_installer "$installer" /S "/$mode"
  [ "$status" = "$refused" ] || fail "/S /$mode over a later version exited $status, not 1638"
  [ "$(entry_version HKLM)" = 99.0.0 ] && [ -z "$(entry_version HKCU)" ] ||
    fail "/S /$mode over a later version changed the entries: $(entry_version HKLM) $(entry_version HKCU)"
done
[ -f "$folder/lensdeck.exe" ] || fail "the refused installer took the program away"

# By hand: a dialog, and the same exit code once it is closed. The dialog is the new window that
# openbox manages (lists as its client); the frame it makes around it, mapped a moment before the
# list names the dialog, is not.
managed_windows() { xprop -root -notype _NET_CLIENT_LIST 2>/dev/null | grep -o '0x[0-9a-f]*'; }
before=$(managed_windows)
wine "$installer" >>"$work/install.log" 2>&1 &
installer_pid=$!
pids+=("$installer_pid")
dialog=
for ((attempt = 0; attempt < 200; attempt++)); do
  [ -z "$dialog" ] || break
  for id in $(managed_windows); do
    grep -q -w "$id" <<<"$before" && continue
    xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && dialog=$id
  done
  kill -0 "$installer_pid" 2>/dev/null || break
  sleep 0.1
done
[ -n "$dialog" ] || fail "the installer run by hand over a later version showed no window"
press_keys "$dialog" Return
for ((attempt = 0; attempt < 100; attempt++)); do
  kill -0 "$installer_pid" 2>/dev/null || break
  sleep 0.1
done
! kill -0 "$installer_pid" 2>/dev/null || fail "the installer did not end when its dialog was closed"
wait "$installer_pid"
status=$?
[ "$status" = "$refused" ] || fail "the installer run by hand over a later version exited $status"
[ "$(entry_version HKLM)" = 99.0.0 ] || fail "the dialog's installer changed the entry"

run_installer "$installer" /S /AllUsers /AllowDowngrade
[ "$status" = 0 ] && [ "$(entry_version HKLM)" = "$version" ] ||
  fail "/AllowDowngrade: exit $status, entry $(entry_version HKLM)"
# What it installed is the program folder, byte for byte, as the MSI's files are.
sums() { (cd "$1" && find . -type f ! -name Uninstall.exe -print0 | LC_ALL=C sort -z | xargs -0 sha256sum); }
[ "$(sums "$folder")" = "$(sums "$build/program")" ] ||
  fail "the installed files differ from the program folder: $(diff <(sums "$folder") <(sums "$build/program") | head -n 5)"
run_installer "$folder/Uninstall.exe" /S /AllUsers
[ ! -e "$folder" ] && [ -z "$(entry_version HKLM)" ] || fail "left after uninstalling: $(find "$folder")"
echo "installer downgrade under Wine: passed"
