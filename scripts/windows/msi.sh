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
#
# The same folder, version and sources give the same MSI, byte for byte:
# - the product code and the package code are derived from the version and the digest of all that
#   goes into the MSI (each file of the folder, the WiX source, the names, this script). A rebuild
#   of the same files is the same product and package, which Windows Installer knows as installed;
#   a build of other files (signed ones, say) is another product of the same version, which
#   replaces the installed one, since the upgrade rows take in the same version;
# - wixl writes its clock into the summary information, so it runs with the clock held at
#   SOURCE_DATE_EPOCH (default: the time of the folder's lensdeck.exe, which the install step dates
#   to the commit), and the cabinet takes each file's time, which is the same.
set -euo pipefail
# msibuild and msiinfo read and write the names in the locale's character set.
export LC_ALL=C.UTF-8
program=$(cd "$1" && pwd) packaging=$(cd "$2" && pwd) version=$3 output=$4
fail() { echo "msi.sh: $*" >&2; exit 1; }
[ -f "$program/lensdeck.exe" ] || fail "no program folder $program"
epoch=${SOURCE_DATE_EPOCH:-$(stat -c %Y "$program/lensdeck.exe")}
[[ $epoch =~ ^[0-9]+$ ]] || fail "SOURCE_DATE_EPOCH is not a number of seconds: $epoch"

work=$(mktemp -d "${TMPDIR:-/tmp}/lesson-msi.XXXXXX")
trap 'rm -rf "$work"' EXIT

upgrade_code=$(sed -n 's/.*UpgradeCode="\([0-9A-Fa-f-]\{36\}\)".*/\1/p' "$packaging/AstronomyLesson.wxs")
[ -n "$upgrade_code" ] || fail "AstronomyLesson.wxs names no UpgradeCode"
# A name-based UUID (RFC 4122, version 5: SHA-1) of $2 in the namespace of the UUID $1.
name_uuid() {
  local hex
  hex=$({ printf "$(sed 's/-//g; s/../\\x&/g' <<<"$1")"; printf '%s' "$2"; } | sha1sum | cut -c1-32)
  hex=${hex:0:12}5${hex:13:3}$(printf '%x' $((0x${hex:16:1} & 3 | 8)))${hex:17:15}
  hex=${hex^^}
  echo "${hex:0:8}-${hex:8:4}-${hex:12:4}-${hex:16:4}-${hex:20:12}"
}
digest=$({
  (cd "$program" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum)
  (cd "$packaging" && sha256sum AstronomyLesson.wxs msi-names.txt lensdeck.ico sizeladder.ico)
  sha256sum <"$0"
} | sha256sum | cut -c1-64)
product_code=$(name_uuid "$upgrade_code" "product $version $digest")
package_code=$(name_uuid "$upgrade_code" "package $version $digest")

# wixl takes the sources' paths relative to the folder it runs in.
ln -s "$program" "$work/program"
cp "$packaging/AstronomyLesson.wxs" "$packaging/lensdeck.ico" "$packaging/sizeladder.ico" "$work/"
(cd "$work" && find program/ -type f | LC_ALL=C sort |
  wixl-heat --prefix program/ --directory-ref INSTALLDIR --component-group ProgramFiles \
    --var var.ProgramDir --win64 >heat.wxs) || fail "wixl-heat failed"
# wixl-heat names each folder with a random identifier; numbered in order of appearance instead.
perl -pe 's/\bdir[0-9A-F]{32}\b/$folders{$&} ||= "ProgramFolder" . ++$count/ge' \
  "$work/heat.wxs" >"$work/files.wxs" || fail "could not number the folders"
! grep -q -E '\bdir[0-9A-F]{32}\b' "$work/files.wxs" || fail "a folder kept its random identifier"
clock=$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M:%S')
(cd "$work" && TZ=UTC faketime -f "$clock" wixl -a x64 -D Win64=yes -D ProgramDir=program \
  -D "Version=$version" -D "ProductCode=$product_code" AstronomyLesson.wxs files.wxs \
  -o lesson.msi) >"$work/wixl.log" 2>&1 || { cat "$work/wixl.log" >&2; fail "wixl failed"; }
summary=$(TZ=UTC msiinfo suminfo "$work/lesson.msi") || fail "msiinfo cannot read the summary"
grep -q -x -F "Created: $(date -u -d "@$epoch" '+%a %b %e %H:%M:%S %Y')" <<<"$summary" ||
  fail "wixl did not take the time $clock: $(grep Created <<<"$summary")"

msibuild "$work/lesson.msi" -s "Lensdeck and Sizeladder" \
  "$(sed -n 's/.* Manufacturer="\([^"]*\)".*/\1/p' "$packaging/AstronomyLesson.wxs" | head -n 1)" \
  "x64;1049" "{$package_code}" || fail "msibuild could not set the summary information"
grep -q -x -F "Revision number (UUID): {$package_code}" <<<"$(msiinfo suminfo "$work/lesson.msi")" ||
  fail "the package code did not take"

# The upgrade rows: every version up to this one, this one included, is replaced (wixl leaves the
# same version out); a later one is only detected, which the launch condition then refuses.
{
  printf 'UpgradeCode\tVersionMin\tVersionMax\tLanguage\tAttributes\tRemove\tActionProperty\r\n'
  printf 's38\tS20\tS20\tS255\ti4\tS255\ts72\r\n'
  printf 'Upgrade\tUpgradeCode\tVersionMin\tVersionMax\tLanguage\tAttributes\r\n'
  # 513: migrate the feature states, and VersionMax inclusive.
  printf '{%s}\t\t%s\t\t513\t\tWIX_UPGRADE_DETECTED\r\n' "$upgrade_code" "$version"
  # 2: only detect; VersionMin not inclusive.
  printf '{%s}\t%s\t\t\t2\t\tWIX_DOWNGRADE_DETECTED\r\n' "$upgrade_code" "$version"
} >"$work/Upgrade.idt"
(cd "$work" && msibuild lesson.msi -i Upgrade.idt) || fail "msibuild could not write the upgrade rows"
rows=$(msiinfo export "$work/lesson.msi" Upgrade | tr -d '\r') || fail "msiinfo cannot read Upgrade"
grep -q -x -F "{$upgrade_code}		$version		513		WIX_UPGRADE_DETECTED" <<<"$rows" ||
  fail "the upgrade rows did not take: $rows"

# The install location for the installed programs' entry is set once the folder is resolved:
# wixl writes the action deferred and after the end of the sequence, where it sets nothing.
msibuild "$work/lesson.msi" -q "UPDATE \`CustomAction\` SET \`Type\`=51 WHERE \`Action\`='SetInstallLocation'" \
  -q "UPDATE \`InstallExecuteSequence\` SET \`Sequence\`=1001 WHERE \`Action\`='SetInstallLocation'" ||
  fail "msibuild could not schedule SetInstallLocation"
grep -q -x -F "SetInstallLocation		1001" <<<"$(msiinfo export "$work/lesson.msi" InstallExecuteSequence | tr -d '\r')" &&
  grep -q -x -F "SetInstallLocation	51	ARPINSTALLLOCATION	[INSTALLDIR]	" \
    <<<"$(msiinfo export "$work/lesson.msi" CustomAction | tr -d '\r')" ||
  fail "SetInstallLocation is not an immediate action after CostFinalize"

printf '\r\n\r\n1251\t_ForceCodepage\r\n' >"$work/codepage.idt"
msibuild "$work/lesson.msi" -i "$work/codepage.idt" || fail "msibuild could not set the code page"
# Each line: table, column, key column, key, name; a "\n" in the name is a line break.
while IFS=$'\t' read -r table column key_column key name; do
  [ -n "$table" ] || continue
  name=${name//\\n/$'\r\n'}
  msibuild "$work/lesson.msi" -q "UPDATE \`$table\` SET \`$column\`='$name' WHERE \`$key_column\`='$key'" ||
    fail "msibuild could not name $table $key"
  # Read back: the name is there, each line of it, not an empty string.
  rows=$(msiinfo export "$work/lesson.msi" "$table") || fail "msiinfo cannot read $table"
  while IFS= read -r line; do
    grep -q -F "${line%$'\r'}" <<<"$rows" || fail "$table $key did not take the name $name"
  done <<<"$name"
done <"$packaging/msi-names.txt"
mv "$work/lesson.msi" "$output"
