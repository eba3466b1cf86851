#!/usr/bin/env bash
# Builds the MSI of the Windows program folder with wixl (Debian's msitools), from the WiX source
# and the list of names that CMake writes into the build tree (packaging/windows/).
#
#   msi.sh <program folder> <packaging folder> <version> <output.msi>
#
# wixl stores every Cyrillic name empty, whatever the code page it is given. So the source names
# the product, the Start-menu folder and its links in ASCII; then the finished database is set to
# the Cyrillic code page 1251 (a _ForceCodepage table imported with msibuild) and each stand-in is
# replaced by its Cyrillic name, files and folders as Windows Installer wants them, "SHORT|Long".
set -euo pipefail
# msibuild and msiinfo read and write the names in the locale's character set.
export LC_ALL=C.UTF-8
program=$(cd "$1" && pwd) packaging=$(cd "$2" && pwd) version=$3 output=$4
fail() { echo "msi.sh: $*" >&2; exit 1; }
[ -f "$program/lensdeck.exe" ] || fail "no program folder $program"

work=$(mktemp -d "${TMPDIR:-/tmp}/lesson-msi.XXXXXX")
trap 'rm -rf "$work"' EXIT
# wixl takes the sources' paths relative to the folder it runs in.
ln -s "$program" "$work/program"
cp "$packaging/AstronomyLesson.wxs" "$packaging/lensdeck.ico" "$packaging/sizeladder.ico" "$work/"
(cd "$work" && find program/ -type f | LC_ALL=C sort |
  wixl-heat --prefix program/ --directory-ref INSTALLDIR --component-group ProgramFiles \
    --var var.ProgramDir --win64 >files.wxs) || fail "wixl-heat failed"
(cd "$work" && wixl -a x64 -D Win64=yes -D ProgramDir=program -D "Version=$version" \
  AstronomyLesson.wxs files.wxs -o lesson.msi) >"$work/wixl.log" 2>&1 ||
  { cat "$work/wixl.log" >&2; fail "wixl failed"; }

printf '\r\n\r\n1251\t_ForceCodepage\r\n' >"$work/codepage.idt"
msibuild "$work/lesson.msi" -i "$work/codepage.idt" || fail "msibuild could not set the code page"
while IFS=$'\t' read -r table column key_column key name; do
  [ -n "$table" ] || continue
  msibuild "$work/lesson.msi" -q "UPDATE \`$table\` SET \`$column\`='$name' WHERE \`$key_column\`='$key'" ||
    fail "msibuild could not name $table $key"
  # Read back: the name is there, not an empty string.
  rows=$(msiinfo export "$work/lesson.msi" "$table") || fail "msiinfo cannot read $table"
  grep -q -F "$name" <<<"$rows" || fail "$table $key did not take the name $name"
done <"$packaging/msi-names.txt"
mv "$work/lesson.msi" "$output"
