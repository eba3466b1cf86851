#!/usr/bin/env bash
# Makes the Wine prefixes the Windows tests copy, once before them (the fixture of every test under
# Wine): one for each DPI the tests use, in <folder>/<dpi>, each set up like a classroom PC. Making
# a prefix is the heaviest step of a test under Wine: Wine copies some 600 MB of its DLLs into it
# and starts its services and their first-start setup, which a dozen tests did at once before.
#
#   wine_prefixes.sh <folder>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
folder=$1
source "$here/wine_lib.sh"
begin_test wine-prefixes
trap end_wine_test EXIT

rm -rf "$folder"
mkdir -p "$folder" || fail "could not make $folder"
export WINEPREFIX=$work/prefix
wineboot -i >"$work/wineboot.log" 2>&1 || fail "wineboot could not make a prefix"
wineserver -w
# Every Windows has Tahoma and Arial, which the programs do not ship: Wine's own Tahoma is put
# where Windows keeps its fonts (Wine does not use it from its data folder), and Liberation Sans,
# Arial's metric twin, stands in for Arial. The prefix reports Windows 10, the oldest Windows that
# Qt 6.8 supports (Wine 10's prefixes report it already; Wine 8's report Windows 7).
cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf \
  "$WINEPREFIX/drive_c/windows/Fonts/" || fail "Wine's Tahoma is missing (package fonts-wine)"
set_registry() {
  printf 'REGEDIT4\n\n%s\n' "$@" >"$work/settings.reg"
  wine regedit /S "$(winepath -w "$work/settings.reg")" >>"$work/regedit.log" 2>&1 ||
    fail "regedit could not set up the prefix"
  # Wine reads the settings when it starts again, and writes them to the prefix's files on leaving.
  wineserver -w
}
set_registry '[HKEY_CURRENT_USER\Software\Wine]' '"Version"="win10"' '' \
  '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' '"Arial"="Liberation Sans"'

# The same prefix at each DPI. The file "wineserver" is Debian's record of the folder where this
# prefix's wineserver keeps its socket: a copy without it gets a folder of its own.
for dpi in 96 120 144; do
  cp -a "$work/prefix" "$work/prefix-$dpi" || fail "could not copy the prefix"
  rm -f "$work/prefix-$dpi/wineserver"
  WINEPREFIX=$work/prefix-$dpi
  logpixels="\"LogPixels\"=dword:$(printf %08x "$dpi")"
  set_registry '[HKEY_CURRENT_USER\Control Panel\Desktop]' "$logpixels" '' \
    '[HKEY_LOCAL_MACHINE\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts]' \
    "$logpixels"
  rm -f "$WINEPREFIX/wineserver"
  mv "$WINEPREFIX" "$folder/$dpi" || fail "could not move the prefix to $folder/$dpi"
  echo "a prefix at $dpi DPI: $folder/$dpi"
done
WINEPREFIX=$work/prefix
