#!/usr/bin/env bash
# Under Wine on a real X server with openbox: the MSI, installed silently (msiexec /i … /qn) in a
# fresh prefix, puts the program folder into Program Files, a Start-menu folder «Урок астрономии»
# with the two programs' links under their Russian names, and an entry in the installed programs
# (name, version, publisher, no modify or repair). Each program starts from its link and switches
# the display, and restores it when closed. msiexec /x … /qn leaves nothing. Then an MSI of a
# lower version, installed first, is replaced by this one: one entry, one folder.
#
#   msi.sh <msi> <program folder> <packaging folder> <scripts/windows/msi.sh> <link_start.exe>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
msi=$1 program=$2 packaging=$3 build_msi=$4 link_start=$5
source "$here/wine_lib.sh"
begin_test wine-msi
trap end_wine_test EXIT

[ -f "$msi" ] || fail "no MSI $msi (bash scripts/windows.sh builds it)"
version=$(basename "$msi" -win64.msi)
version=${version#AstronomyLesson-}
cp "$msi" "$work/lesson.msi"
# Each link has its Russian name and shows its program's icon, which the MSI carries.
shortcuts=$(LC_ALL=C.UTF-8 msiinfo export "$msi" Shortcut | tr -d '\r' |
  awk -F'\t' 'NR > 3 { print $1, $3, $5, $9 }' | sort)
[ "$shortcuts" = "LensdeckLink TELESK~1|Телескопы [INSTALLDIR]lensdeck.exe lensdeck.ico
SizeladderLink STRUKT~1|Структура [INSTALLDIR]sizeladder.exe sizeladder.ico" ] ||
  fail "the MSI's links: $shortcuts"
# (msiinfo export of the Icon table would write its pictures into the current folder.)
[ "$(msiinfo streams "$msi" | grep '^Icon\.' | sort | tr '\n' ' ')" = \
  "Icon.lensdeck.ico Icon.sizeladder.ico " ] || fail "the MSI does not carry both icons"
"$build_msi" "$program" "$packaging" 0.9.0 "$work/older.msi" >"$work/older-msi.log" 2>&1 ||
  fail "could not build the older MSI"

start_window_manager
new_prefix 96
folder=$(installed_path)
# Windows puts the links of a per-machine MSI into the common Start menu; Wine's msi takes the
# user's for ProgramMenuFolder whatever ALLUSERS says. Either is accepted, the names are not.
menus=("$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
  "$(winepath -u "$(wine cmd /c echo '%APPDATA%' | tr -d '\r')")/Microsoft/Windows/Start Menu/Programs")

msiexec_quietly() {
  wine msiexec "$1" "$(winepath -w "$work/$2")" /qn >>"$work/msiexec.log" 2>&1 ||
    fail "msiexec $1 $2 failed"
  wineserver -w
}

# The uninstall entries under HKLM whose DisplayName is the product's, one "key version" a line.
product_entries() {
  reg_export 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' "$work/uninstall.reg"
  case $? in
    1) return 0 ;;
    2) echo "(the registry could not be read)"; return 1 ;;
  esac
  iconv -f UTF-16LE -t UTF-8 "$work/uninstall.reg" | tr -d '\r' | awk '
    /^\[/ { key = $0; name = ""; version = "" }
    /^"DisplayName"="Урок астрономии"$/ { name = 1 }
    /^"DisplayVersion"=/ { version = $0; sub(/^"DisplayVersion"="/, "", version); sub(/"$/, "", version) }
    /^$/ { if (name) print key, version; name = "" }
    END { if (name) print key, version }'
}

# The entry's value $2 in the exported key $1 (as product_entries printed it).
entry_value() {
  iconv -f UTF-16LE -t UTF-8 "$work/uninstall.reg" | tr -d '\r' |
    awk -v key="$1" -v name="\"$2\"" -F= '$0 == key { in_key = 1; next } /^\[/ { in_key = 0 }
      in_key && $1 == name { sub(/^[^=]*=/, ""); print; exit }'
}

links_found() { find "${menus[@]}" -path '*Урок астрономии*' 2>/dev/null | sort; }

# Starts link $1 as the shell does (link_start.cpp says why not with start /wait), expects it to
# name the installed program $2 with the install folder to work in, finds its window titled $3,
# expects the display $4, closes it with the keys $5 and expects 1920x1080 again.
run_from_link() {
  local link=$1 exe=$2 title=$3 size=$4 keys=$5 window target work_folder
  wine "$link_start" "$(winepath -w "$link")" >"$work/link.out" 2>"$work/link.log" &
  pids+=($!)
  find_window window "$title"
  expect_screen "$size" "while «$title» runs from its link"
  press_keys "$window" "$keys"
  expect_exit "${pids[-1]}" "$keys"
  target=$(sed -n 's/^target=//p' "$work/link.out" | tr -d '\r')
  work_folder=$(sed -n 's/^folder=//p' "$work/link.out" | tr -d '\r')
  [ "$target" = "$install_folder\\$exe" ] && [ "${work_folder%\\}" = "$install_folder" ] ||
    fail "the link «$title» opens «$target» in «$work_folder»"
  expect_screen 1920x1080 "after «$title» closed"
}

expect_screen 1920x1080 "before the MSI"
msiexec_quietly /i lesson.msi
for file in lensdeck.exe sizeladder.exe Qt6Core.dll platforms/qwindows.dll LICENSE.txt \
    SOURCES.txt licences/qt6-base.txt; do
  [ -f "$folder/$file" ] || fail "the MSI did not install $file"
done
[ "$(find "$folder" -type f | wc -l)" = "$(find "$program" -type f | wc -l)" ] ||
  fail "the MSI installed $(find "$folder" -type f | wc -l) files, the folder has $(find "$program" -type f | wc -l)"
links=$(links_found)
menu=$(dirname "$(grep '\.lnk$' <<<"$links" | head -n 1)")
[ "$(basename "$menu")" = "Урок астрономии" ] && [ "$(ls "$menu" | sort | tr '\n' ' ')" = "Структура.lnk Телескопы.lnk " ] ||
  fail "the Start-menu folder holds: $links (all links: $(find "$WINEPREFIX/drive_c" -name '*.lnk'))"
entries=$(product_entries)
[ "$(wc -l <<<"$entries")" = 1 ] && [ "${entries##* }" = "$version" ] ||
  fail "installed programs list «Урок астрономии» as: ${entries:-nothing}"
key=${entries% *}
[ "$(entry_value "$key" Publisher)" = '"The astronomy lesson developers"' ] || fail "no publisher"
[ "$(entry_value "$key" NoModify)" = dword:00000001 ] && [ "$(entry_value "$key" NoRepair)" = dword:00000001 ] ||
  fail "the entry offers to modify or repair"

run_from_link "$menu/Телескопы.lnk" lensdeck.exe "Телескопы" 1152x864 Escape
run_from_link "$menu/Структура.lnk" sizeladder.exe "Структура" 1024x768 alt+F4

msiexec_quietly /x lesson.msi
[ ! -e "$folder" ] || fail "left after msiexec /x: $(find "$folder")"
[ -z "$(links_found)" ] || fail "links left after msiexec /x: $(links_found)"
[ -z "$(product_entries)" ] || fail "the installed-programs entry is left: $(product_entries)"
expect_no_key 'HKLM\Software\AstronomyLesson' "the registry key"

# An upgrade: the older version first, then this one, which replaces it.
msiexec_quietly /i older.msi
[ "$(product_entries | sed 's/.* //')" = 0.9.0 ] || fail "the older MSI did not install: $(product_entries)"
msiexec_quietly /i lesson.msi
entries=$(product_entries)
[ "$(wc -l <<<"$entries")" = 1 ] && [ "${entries##* }" = "$version" ] ||
  fail "after the upgrade the installed programs list: $entries"
[ "$(find "$folder" -type f | wc -l)" = "$(find "$program" -type f | wc -l)" ] ||
  fail "after the upgrade the folder holds $(find "$folder" -type f | wc -l) files"
[ "$(links_found | grep -c '\.lnk$')" = 2 ] || fail "after the upgrade the links are: $(links_found)"
msiexec_quietly /x lesson.msi
[ ! -e "$folder" ] && [ -z "$(links_found)" ] && [ -z "$(product_entries)" ] ||
  fail "left after uninstalling the upgrade: $(find "$folder" 2>/dev/null) $(links_found) $(product_entries)"
echo "MSI under Wine: passed"
