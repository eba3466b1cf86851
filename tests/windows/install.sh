#!/usr/bin/env bash
# Under Wine: the installer, run silently in a fresh prefix, for all users (/S /AllUsers) and then
# for the current user alone (/S /CurrentUser), installs both programs with what they need to run
# (each program with its icon, manifest and version information), the licences of the parts that
# come from elsewhere, the project's licence and a notice of where the sources are, a Start-menu
# folder holding the two programs' entries only, and an entry in the installed programs (name,
# version, publisher, icon, size, no modify or repair); per user, it writes nothing for the whole
# machine. The entry's quiet uninstall command removes every file, link and registration again.
# Before that, the licence page makensis was given, and the installer's own version information.
#
#   install.sh <installer> <version_probe.exe>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
installer=$1 version_probe=$2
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
tr -d '\r' <"$page" >"$work/page.txt"
# The page holds each paragraph on one line (for its box to wrap), so the GPL-3 is compared word
# for word, from its title to the end of the page.
words() { tr -s ' \n' '\n\n' | grep -v '^$'; }
[ "$(awk '/GNU GENERAL PUBLIC LICENSE/ { on = 1 } on' "$work/page.txt" | words | md5sum)" = \
  "$(words </usr/share/common-licenses/GPL-3 | md5sum)" ] ||
  fail "the licence page does not end with the GPL-3"

version=$(basename "$installer" -win64.exe)
version=${version#AstronomyLesson-}

# The version information of $1 (a Windows path) as Windows reads it, then as windres reads the
# file ($2, a Unix path); $3 is the description it must give.
expect_version_info() {
  local said resources
  said=$(wine_tries wine "$version_probe" "$1" | tr -d '\r') ||
    fail "no version information in $1"
  grep -q "^Translation=0419" <<<"$said" || fail "$1: the strings are not Russian: $said"
  for line in "FixedFileVersion=$version.0" "FixedProductVersion=$version.0" \
      "ProductName=Урок астрономии" "FileDescription=$3" "FileVersion=$version" \
      "ProductVersion=$version" "CompanyName=The astronomy lesson developers"; do
    grep -q -x -F "$line" <<<"$said" || fail "$1: Windows does not read $line: $said"
  done
  grep -q '^LegalCopyright=.*GPL-3.0-or-later' <<<"$said" || fail "$1 names no licence: $said"
  resources=$(x86_64-w64-mingw32-windres -i "$2" -O rc 2>&1) || fail "windres cannot read $2"
  grep -q "FILEVERSION ${version//./, }, 0" <<<"$resources" || fail "windres reads no $version in $2"
}

# A registry value of key $1, value $2: a string as it stands, a number in decimal; nothing where
# the key does not exist, and "(unreadable)" where the registry could not be read.
reg_value() {
  local line
  reg_export "$1" "$work/value.reg"
  case $? in
    1) return 0 ;;
    2) echo "(unreadable)"; return 0 ;;
  esac
  line=$(iconv -f UTF-16LE -t UTF-8 "$work/value.reg" | tr -d '\r' | sed -n "s/^\"$2\"=//p")
  case $line in
    dword:*) echo $((16#${line#dword:})) ;;
    \"*) line=${line#\"}; line=${line%\"}; line=${line//\\\"/\"}; echo "${line//\\\\/\\}" ;;
  esac
}

new_prefix 96
cp "$installer" "$work/"
expect_version_info "$(winepath -w "$work/$(basename "$installer")")" "$installer" \
  "Урок астрономии: установка"
local_programs=$(winepath -u "$(wine cmd /c echo '%LOCALAPPDATA%' | tr -d '\r')\\Programs")
user_menu=$(winepath -u "$(wine cmd /c echo '%APPDATA%' | tr -d '\r')")/Microsoft/Windows/Start\ Menu/Programs
common_menu=$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\AstronomyLesson'

for mode in AllUsers CurrentUser; do
  if [ "$mode" = AllUsers ]; then
    root=HKLM want_folder=$(installed_path) menu=$common_menu
  else
    root=HKCU want_folder=$local_programs/AstronomyLesson menu=$user_menu
  fi
  wine "$installer" /S "/$mode" >"$work/install-$mode.log" 2>&1 || fail "the installer failed ($mode)"
  wineserver -w
  key="$root\\$uninstall_key"
  location=$(reg_value "$key" InstallLocation)
  [ -n "$location" ] || fail "no uninstall entry under $root ($mode)"
  folder=$(winepath -u "$location")
  [ "$folder" = "$want_folder" ] || fail "installed into $folder, not $want_folder ($mode)"
  for file in lensdeck.exe sizeladder.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll \
      platforms/qwindows.dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll Uninstall.exe \
      licences/qt6-base.txt licences/LGPL-3.txt licences/libjpeg-turbo.txt licences/giflib.txt \
      LICENSE.txt SOURCES.txt; do
    [ -f "$folder/$file" ] || fail "not installed: $file ($mode)"
  done
  # Exactly these files: the folder is the same whichever Debian built it.
  installed=$(cd "$folder" && find . -type f | sed 's|^\./||' | LC_ALL=C sort | tr '\n' ' ')
  [ "$installed" = "LICENSE.txt Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll SOURCES.txt Uninstall.exe \
lensdeck.exe libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll licences/GPL-2.txt \
licences/GPL-3.txt licences/LGPL-2.1.txt licences/LGPL-3.txt licences/gcc-runtime.txt \
licences/giflib.txt licences/libjpeg-turbo.txt licences/mingw-w64-runtime.txt licences/qt6-base.txt \
licences/qt6-translations.txt platforms/qwindows.dll sizeladder.exe styles/qmodernwindowsstyle.dll " ] ||
    fail "the folder holds other files than expected ($mode): $installed"
  # Qt's libraries and plugin are of the one Qt 6.8 that SOURCES.txt names, as Windows reads them.
  qt_version=$(tr -d '\r' <"$folder/SOURCES.txt" | tr '\n' ' ' | sed -n 's/.*(Qt \(6\.8\.[0-9]*\)[+~-].*/\1/p')
  [ -n "$qt_version" ] || fail "SOURCES.txt names no Qt 6.8"
  for file in Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll 'platforms\qwindows.dll'; do
    said=$(wine_tries wine "$version_probe" "$location\\$file" | tr -d '\r') ||
      fail "no version information in $file"
    grep -q -x -F "FixedFileVersion=$qt_version.0" <<<"$said" ||
      fail "$file is not Qt $qt_version: $said"
  done
  # The project's licence, and the notice naming the source archive written beside the installer.
  tr -d '\r' <"$folder/LICENSE.txt" | cmp -s - /usr/share/common-licenses/GPL-3 ||
    fail "LICENSE.txt is not the GPL-3"
  sources=AstronomyLesson-$version-sources.tar
  grep -q "$sources" "$folder/SOURCES.txt" || fail "SOURCES.txt does not name $sources"
  # SOURCES.txt names the licence of every program and DLL shipped (the uninstaller is NSIS's),
  # and the gcc source this machine's compiler built its runtime DLLs from.
  listed=$(tr -d '\r' <"$folder/SOURCES.txt" | sed -n '/Each file and its licence$/,$p' |
    grep -E '^[^ ]' | tr ',' '\n' | sed 's/^ *//; s|\\|/|g')
  for file in $(cd "$folder" && find . -type f \( -name '*.exe' -o -name '*.dll' \) | sed 's|^\./||'); do
    [ "$file" = Uninstall.exe ] || grep -q -x -F "$file" <<<"$listed" ||
      fail "SOURCES.txt gives no licence for $file"
  done
  gcc_runtime=$(dpkg -S "$(readlink -f "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")" | sed 's/: .*//')
  gcc_source=$(dpkg-query -W -f '${Built-Using}' "$gcc_runtime" | sed -E 's/^([^ ]+) \(= ([0-9]+:)?([^)]+)\)$/\1 \3/')
  tr -d '\r' <"$folder/SOURCES.txt" | tr '\n' ' ' | grep -q -F "$gcc_source" ||
    fail "SOURCES.txt does not name $gcc_source, which the runtime DLLs are built from"
  [ -f "$(dirname "$installer")/$sources" ] || fail "no $sources beside the installer"
  # Each program carries its icon, which its Start-menu entry shows, the common-controls manifest
  # and its version information.
  for entry in lensdeck:Телескопы sizeladder:Структура; do
    program=${entry%:*}
    resources=$(x86_64-w64-mingw32-windres -i "$folder/$program.exe" -O rc 2>&1) ||
      fail "windres cannot read $program.exe: $resources"
    grep -q '^"MAINICON" 14 /\* RT_GROUP_ICON' <<<"$resources" || fail "$program.exe has no MAINICON"
    grep -q '^1 24 /\* RT_MANIFEST' <<<"$resources" || fail "$program.exe has no manifest"
    expect_version_info "$location\\$program.exe" "$folder/$program.exe" "${entry#*:}"
  done
  # Every Windows has the faces the windows use; the programs bring none.
  fonts=$(find "$folder" -iname '*.ttf' -o -iname '*.otf' -o -iname '*.fon')
  [ -z "$fonts" ] || fail "the programs ship fonts: $fonts"

  # The Start-menu folder: the two programs, nothing else.
  links=$(cd "$menu/Урок астрономии" 2>/dev/null && ls | sort | tr '\n' ' ')
  [ "$links" = "Структура.lnk Телескопы.lnk " ] ||
    fail "the Start-menu folder holds «$links» ($mode): $(find "$WINEPREFIX/drive_c" -name '*.lnk')"
  for entry in Телескопы:lensdeck Структура:sizeladder; do
    grep -aq "${entry#*:}.exe" "$menu/Урок астрономии/${entry%:*}.lnk" ||
      fail "«${entry%:*}» does not start ${entry#*:}.exe"
  done

  # The entry in the installed programs.
  [ "$(reg_value "$key" DisplayName)" = "Урок астрономии" ] || fail "DisplayName: $(reg_value "$key" DisplayName)"
  [ "$(reg_value "$key" DisplayVersion)" = "$version" ] || fail "DisplayVersion"
  [ "$(reg_value "$key" Publisher)" = "The astronomy lesson developers" ] || fail "Publisher"
  [ "$(reg_value "$key" DisplayIcon)" = "$location\\lensdeck.exe,0" ] || fail "DisplayIcon"
  [ "$(reg_value "$key" NoModify)" = 1 ] && [ "$(reg_value "$key" NoRepair)" = 1 ] ||
    fail "the entry offers to modify or repair"
  size=$(reg_value "$key" EstimatedSize)
  (( size > 10000 )) || fail "EstimatedSize is $size KiB"
  if [ "$mode" = CurrentUser ]; then
    # Nothing for the whole machine: no folder in Program Files, no common link, nothing in HKLM.
    [ ! -e "$(installed_path)" ] || fail "a per-user install wrote to Program Files"
    [ -z "$(find "$common_menu" -name '*.lnk' -path '*Урок*')" ] || fail "a per-user install wrote common links"
    ! grep -q -i astronomylesson "$WINEPREFIX/system.reg" || fail "a per-user install wrote to HKLM"
  fi

  # Uninstalled as the installed programs list does it, silently.
  quiet=$(reg_value "$key" QuietUninstallString)
  [[ "$quiet" =~ ^\"(.*)\"\ (.*)$ ]] || fail "QuietUninstallString: $quiet"
  # shellcheck disable=SC2086
  wine "${BASH_REMATCH[1]}" ${BASH_REMATCH[2]} >"$work/uninstall-$mode.log" 2>&1 ||
    fail "the uninstaller failed ($mode)"
  # The uninstaller runs on from a copy of itself; wait for it.
  wineserver -w
  left=$(find "$folder" 2>/dev/null)
  [ -z "$left" ] || fail "left after uninstalling ($mode): $left"
  [ ! -e "$menu/Урок астрономии" ] || fail "the Start-menu folder is left ($mode)"
  expect_no_key "$key" "the uninstall entry ($mode)"
  expect_no_key "$root\\Software\\AstronomyLesson" "the installer's settings ($mode)"
done
echo "installer under Wine: passed"
