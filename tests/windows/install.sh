#!/usr/bin/env bash
# Under Wine: the installer, run silently (/S) in a fresh prefix, installs both programs with what
# they need to run (each program with its icon and manifest), the licences of the parts that come
# from elsewhere, the project's licence and a notice of where the sources are, and Start-menu
# entries under their Russian names; the uninstaller, run silently, removes every file, the
# entries and the uninstall registration again. Before that, the licence page makensis was given.
#
#   install.sh <installer>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
installer=$1
source "$here/wine_lib.sh"
begin_test wine-install
trap end_wine_test EXIT

[ -f "$installer" ] || fail "no installer $installer (bash scripts/windows.sh builds it)"
# The licence page in the script makensis was given: the Russian lead-in, the notice of the sources, the GPL-3.
script=$(dirname "$installer")/_CPack_Packages/win64/NSIS/project.nsi
page=$(sed -n 's/^ *!insertmacro MUI_PAGE_LICENSE "\(.*\)"$/\1/p' "$script")
[ -f "$page" ] || fail "makensis was given no licence page: $(grep -i licen "$script")"
head -c 3 "$page" | cmp -s - <(printf '\357\273\277') || fail "the licence page is not marked UTF-8"
lead_in='Программа распространяется по лицензии GNU GPL версии 3 или более поздней.'
[ "$(head -n 1 "$page" | tr -d '\r' | tail -c +4)" = "$lead_in" ] || fail "no Russian lead-in"
grep -q "$(basename "$installer" -win64.exe)-sources.tar" "$page" ||
  fail "the licence page does not say where the sources are"
tr -d '\r' <"$page" | grep -F -x -q "$(head -n 1 /usr/share/common-licenses/GPL-3)" &&
  tr -d '\r' <"$page" | tail -n "$(wc -l </usr/share/common-licenses/GPL-3)" |
  cmp -s - /usr/share/common-licenses/GPL-3 || fail "the licence page does not end with the GPL-3"

new_prefix 96
install_silently "$installer"
folder=$(installed_path)
for file in lensdeck.exe sizeladder.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll \
    platforms/qwindows.dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll Uninstall.exe \
    licences/qt6-base.txt licences/LGPL-3.txt licences/libjpeg-turbo.txt licences/giflib.txt \
    LICENSE.txt SOURCES.txt; do
  [ -f "$folder/$file" ] || fail "not installed: $file"
done
# The project's licence, and the notice naming the source archive written beside the installer.
tr -d '\r' <"$folder/LICENSE.txt" | cmp -s - /usr/share/common-licenses/GPL-3 ||
  fail "LICENSE.txt is not the GPL-3"
sources=$(basename "$installer" -win64.exe)-sources.tar
grep -q "$sources" "$folder/SOURCES.txt" || fail "SOURCES.txt does not name $sources"
[ -f "$(dirname "$installer")/$sources" ] || fail "no $sources beside the installer"
# Each program carries its icon, which its Start-menu entry shows, and the common-controls manifest.
for program in lensdeck sizeladder; do
  resources=$(x86_64-w64-mingw32-windres -i "$folder/$program.exe" -O rc 2>&1) ||
    fail "windres cannot read $program.exe: $resources"
  grep -q '^"MAINICON" 14 /\* RT_GROUP_ICON' <<<"$resources" || fail "$program.exe has no MAINICON"
  grep -q '^1 24 /\* RT_MANIFEST' <<<"$resources" || fail "$program.exe has no manifest"
done
# Every Windows has the faces the windows use; the programs bring none.
fonts=$(find "$folder" -iname '*.ttf' -o -iname '*.otf' -o -iname '*.fon')
[ -z "$fonts" ] || fail "the programs ship fonts: $fonts"

menu=$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs
for entry in Телескопы:lensdeck Структура:sizeladder; do
  link=$(find "$menu" -name "${entry%:*}.lnk")
  [ -n "$link" ] || fail "no Start-menu entry «${entry%:*}»: $(find "$menu" -name '*.lnk')"
  grep -aq "${entry#*:}.exe" "$link" || fail "«${entry%:*}» does not start ${entry#*:}.exe"
done
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\AstronomyLesson'
wine reg query "$key" >/dev/null 2>&1 || fail "the installer did not register its uninstaller"

wine "$install_folder\\Uninstall.exe" /S >"$work/uninstall.log" 2>&1 || fail "the uninstaller failed"
# The uninstaller runs on from a copy of itself; wait for it.
wineserver -w
left=$(find "$folder" -type f 2>/dev/null)
[ -z "$left" ] || fail "left after uninstalling: $left"
[ ! -e "$folder" ] || fail "the folder $folder is left after uninstalling"
left=$(find "$menu" -name '*.lnk' \( -name 'Телескопы*' -o -name 'Структура*' \))
[ -z "$left" ] || fail "Start-menu entries left: $left"
! wine reg query "$key" >/dev/null 2>&1 || fail "the uninstall registration is left"
echo "installer under Wine: passed"
