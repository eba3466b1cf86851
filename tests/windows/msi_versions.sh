#!/usr/bin/env bash
# Under Wine: the MSI is one product per version and contents. msi.sh builds the same MSI again
# from the same folder, byte for byte; that copy, installed over the published one, is the product
# already installed and adds no entry. An MSI of the same version built from other files (as a
# school's signed build is) replaces the installed one: one entry, its files. A later version
# replaces it too, and then this one is refused, in Russian and English, leaving the later one.
# A per-user request (ALLUSERS="" or ALLUSERS=2 with MSIINSTALLPERUSER=1) is refused with the
# message that points to the installer's /CurrentUser, and installs nothing. The entry carries
# the install location.
#
#   msi_versions.sh <msi> <program folder> <packaging folder> <scripts/windows/msi.sh>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
msi=$1 program=$2 packaging=$3 build_msi=$4
source "$here/wine_lib.sh"
begin_test wine-msi-versions
trap end_wine_test EXIT

[ -f "$msi" ] || fail "no MSI $msi (bash scripts/windows.sh builds it)"
version=$(basename "$msi" -win64.msi)
version=${version#AstronomyLesson-}
cp "$msi" "$work/lesson.msi"
"$build_msi" "$program" "$packaging" "$version" "$work/again.msi" >"$work/build-msi.log" 2>&1 ||
  fail "msi.sh could not build the MSI again"
cmp -s "$work/lesson.msi" "$work/again.msi" || fail "msi.sh built other bytes from the same folder"
# Another build of the same version: one file of the folder differs.
cp -a "$program" "$work/other-program"
printf '\r\nA build of its own.\r\n' >>"$work/other-program/SOURCES.txt"
"$build_msi" "$work/other-program" "$packaging" "$version" "$work/other.msi" >>"$work/build-msi.log" 2>&1 ||
  fail "msi.sh could not build the other MSI"
"$build_msi" "$program" "$packaging" 99.0.0 "$work/later.msi" >>"$work/build-msi.log" 2>&1 ||
  fail "msi.sh could not build the later MSI"
product_code() { msiinfo export "$1" Property | tr -d '\r' | sed -n 's/^ProductCode\t//p'; }
[ "$(product_code "$work/lesson.msi")" != "$(product_code "$work/other.msi")" ] ||
  fail "two builds of other files share the product code $(product_code "$work/lesson.msi")"

new_prefix 96
folder=$(installed_path)

# msiexec $1 on the MSI $2 with the properties after; its exit status is left in $status.
msiexec_run() {
  local action=$1 file=$2
  shift 2
  wine msiexec "$action" "$(winepath -w "$work/$file")" /qn "$@" >>"$work/msiexec.log" 2>&1
  status=$?
  wineserver -w
}

# The product's uninstall entries, one "hive key version" a line, from the machine's and the
# user's hive.
product_entries() {
  local hive
  for hive in HKLM HKCU; do
    reg_export "$hive\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall" "$work/uninstall.reg"
    case $? in
      1) continue ;;
      2) echo "(the registry could not be read)"; continue ;;
    esac
    iconv -f UTF-16LE -t UTF-8 "$work/uninstall.reg" | tr -d '\r' | awk -v hive="$hive" '
      /^\[/ { key = $0; name = ""; version = "" }
      /^"DisplayName"="Урок астрономии"$/ { name = 1 }
      /^"DisplayVersion"=/ { version = $0; sub(/^"DisplayVersion"="/, "", version); sub(/"$/, "", version) }
      /^$/ { if (name) print hive, key, version; name = "" }
      END { if (name) print hive, key, version }'
  done
}

# Exactly one entry, for the machine, of version $1; its key is left in $entry_key.
expect_one_entry() {
  local entries
  entries=$(product_entries)
  [ "$(grep -c . <<<"$entries")" = 1 ] && [[ $entries == HKLM\ * ]] && [ "${entries##* }" = "$1" ] ||
    fail "$2: the installed programs list «Урок астрономии» as: ${entries:-nothing}"
  entry_key=${entries#HKLM }
  entry_key=${entry_key% *}
}

# The value $2 of the machine's uninstall key $1.
entry_value() {
  reg_export 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' "$work/uninstall.reg"
  case $? in
    1) return 0 ;;
    2) echo "(the registry could not be read)"; return 0 ;;
  esac
  iconv -f UTF-16LE -t UTF-8 "$work/uninstall.reg" | tr -d '\r' |
    awk -v key="$1" -v name="\"$2\"" -F= '$0 == key { in_key = 1; next } /^\[/ { in_key = 0 }
      in_key && $1 == name { sub(/^[^=]*=/, ""); print; exit }'
}

# The refusal $1 of the MSI's launch conditions, Russian and English, as the MSI holds it.
refusal() {
  msiinfo export "$work/lesson.msi" LaunchCondition | tr -d '\r' | awk -F'\t' -v key="$1" '
    $1 == key { print $2; getline; print; exit }'
}
downgrade_refusal=$(refusal 'NOT WIX_DOWNGRADE_DETECTED')
grep -q '^На этом компьютере уже установлена более поздняя версия «Урок астрономии»' <<<"$downgrade_refusal" &&
  grep -q '^A later version of «Урок астрономии» is installed' <<<"$downgrade_refusal" ||
  fail "the downgrade refusal reads: $downgrade_refusal"
per_user_refusal=$(refusal 'Installed OR ALLUSERS = 1 OR (ALLUSERS = 2 AND NOT MSIINSTALLPERUSER)')
grep -q "^Этот MSI устанавливает программы для всех пользователей. Для одного пользователя: AstronomyLesson-$version-win64.exe /CurrentUser.\$" <<<"$per_user_refusal" &&
  grep -q "^This MSI installs for all users only. For one user: AstronomyLesson-$version-win64.exe /CurrentUser.\$" <<<"$per_user_refusal" ||
  fail "the per-user refusal reads: $per_user_refusal"

# An install refused by a launch condition: msiexec fails, its log ends the install at
# LaunchConditions, before any file is costed or copied. (Wine's msi logs no launch condition's
# message; the messages are read from the MSI above.)
expect_refused() {
  local file=$1 what=$2
  shift 2
  rm -f "$work/refused.txt"
  msiexec_run /i "$file" "$@" /l "$(winepath -w "$work/refused.txt")"
  [ "$status" != 0 ] || fail "$what was not refused"
  [ -f "$work/refused.txt" ] || fail "$what: msiexec wrote no log"
  local said
  said=$(if [ "$(head -c 2 "$work/refused.txt" | od -An -tx1 | tr -d ' ')" = fffe ]; then
    iconv -f UTF-16LE -t UTF-8 "$work/refused.txt"; else cat "$work/refused.txt"; fi | tr -d '\r')
  grep -q -a 'Action start .*: LaunchConditions\.' <<<"$said" &&
    ! grep -q -a -E 'Action start .*: (CostInitialize|InstallFiles)\.' <<<"$said" ||
    fail "$what was not refused by a launch condition: $(grep -a 'Action start' <<<"$said" | tail -n 5)"
}

msiexec_run /i lesson.msi
[ "$status" = 0 ] || fail "msiexec /i lesson.msi exited $status"
expect_one_entry "$version" "installed"
[ "$(entry_value "$entry_key" InstallLocation)" = '"C:\\Program Files\\AstronomyLesson\\"' ] ||
  fail "the entry's install location is $(entry_value "$entry_key" InstallLocation)"

# The same build again, from another copy of the file: the same product, no second entry.
msiexec_run /i again.msi
[ "$status" = 0 ] || fail "the same MSI again exited $status"
expect_one_entry "$version" "the same MSI again"

# Another build of the same version replaces the installed one.
msiexec_run /i other.msi
[ "$status" = 0 ] || fail "the other build of $version exited $status"
expect_one_entry "$version" "another build of the same version"
grep -q 'A build of its own.' "$folder/SOURCES.txt" || fail "the other build did not replace the files"
[ "$(find "$folder" -type f | wc -l)" = "$(find "$program" -type f | wc -l)" ] ||
  fail "after the other build the folder holds $(find "$folder" -type f | wc -l) files"

# A later version replaces it; this one is then refused.
msiexec_run /i later.msi
[ "$status" = 0 ] || fail "the later version exited $status"
expect_one_entry 99.0.0 "the later version"
expect_refused lesson.msi "the downgrade"
expect_one_entry 99.0.0 "the refused downgrade"
[ -f "$folder/lensdeck.exe" ] || fail "the refused downgrade took the program away"
msiexec_run /x later.msi
[ "$status" = 0 ] && [ ! -e "$folder" ] && [ -z "$(product_entries)" ] ||
  fail "left after uninstalling: $(find "$folder" 2>/dev/null) $(product_entries)"

# Per user: refused, nothing installed, for the machine or for the user.
expect_refused lesson.msi 'ALLUSERS=""' 'ALLUSERS=""'
[ ! -e "$folder" ] && [ -z "$(product_entries)" ] ||
  fail "a refused per-user request left: $(find "$folder" 2>/dev/null) $(product_entries)"
# Windows takes ALLUSERS=2 with MSIINSTALLPERUSER=1 as per user, which the condition refuses;
# Wine's msi ignores MSIINSTALLPERUSER and installs for the machine. Never for the user alone.
msiexec_run /i lesson.msi ALLUSERS=2 MSIINSTALLPERUSER=1
if [ "$status" = 0 ]; then
  expect_one_entry "$version" "ALLUSERS=2 MSIINSTALLPERUSER=1, installed for the machine"
  [ -f "$folder/lensdeck.exe" ] || fail "ALLUSERS=2 MSIINSTALLPERUSER=1 installed no program"
  msiexec_run /x lesson.msi
  [ "$status" = 0 ] || fail "msiexec /x exited $status"
else
  expect_refused lesson.msi 'ALLUSERS=2 MSIINSTALLPERUSER=1' ALLUSERS=2 MSIINSTALLPERUSER=1
fi
[ ! -e "$folder" ] && [ -z "$(product_entries)" ] ||
  fail "after ALLUSERS=2 MSIINSTALLPERUSER=1: $(find "$folder" 2>/dev/null) $(product_entries)"
# ALLUSERS=2 alone is a per-machine install.
msiexec_run /i lesson.msi ALLUSERS=2
[ "$status" = 0 ] || fail "ALLUSERS=2 exited $status"
expect_one_entry "$version" "ALLUSERS=2"
msiexec_run /x lesson.msi
[ "$status" = 0 ] && [ ! -e "$folder" ] && [ -z "$(product_entries)" ] ||
  fail "left after uninstalling: $(find "$folder" 2>/dev/null) $(product_entries)"
echo "MSI versions under Wine: passed"
