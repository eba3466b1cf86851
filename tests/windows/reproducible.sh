#!/usr/bin/env bash
# Two builds of one commit give the same bytes: scripts/windows.sh is run again, later, in a copy
# of the project in another folder (a clone, with the work tree's changes not committed copied
# over), and its installer, MSI, source archive, checksums and every file of the program folder
# are compared with this build's. The MSI's files are then taken out and compared with the
# program folder's, which the installer packs as they are: both ship the same bytes of each file.
#
#   reproducible.sh <windows build folder> <project source>
set -uo pipefail
build=$(cd "$1" && pwd) top=$(cd "$2" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/lesson-reproducible.XXXXXX")
trap 'rm -rf "$work"' EXIT
installer=$(echo "$build"/AstronomyLesson-*-win64.exe)
[ -f "$installer" ] || fail "no installer in $build (bash scripts/windows.sh builds it)"
msi=${installer%.exe}.msi
archive=${installer%-win64.exe}-sources.tar

git clone -q --no-hardlinks "$top" "$work/copy" || fail "git clone failed"
git -C "$work/copy" checkout -q --detach "$(git -C "$top" rev-parse HEAD)" || fail "no HEAD"
# The changes not committed, and the files git does not know yet but would take.
(cd "$top" && git ls-files -z --modified --others --exclude-standard | tar --null -T - -cf -) |
  (cd "$work/copy" && tar -xf -) || fail "could not copy the work tree's changes"
(cd "$top" && git ls-files -z --deleted) | (cd "$work/copy" && xargs -0 -r rm -f) ||
  fail "could not delete what the work tree deleted"
sleep 1
(cd "$work/copy" && bash scripts/windows.sh) >"$work/windows.log" 2>&1 ||
  fail "the second build failed: $(tail -n 20 "$work/windows.log")"
again=$work/copy/build/windows

for file in "$installer" "$msi" "$archive" "$build/SHA256SUMS"; do
  cmp -s "$file" "$again/$(basename "$file")" || fail "$(basename "$file") differs between the builds"
done
(cd "$build/program" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum) >"$work/first.sums"
(cd "$again/program" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum) >"$work/second.sums"
diff "$work/first.sums" "$work/second.sums" >"$work/program.diff" ||
  fail "the program folders differ: $(head -n 10 "$work/program.diff")"
[ "$(wc -l <"$work/first.sums")" -ge 10 ] || fail "the program folder holds too few files"

# The MSI's files are the program folder's.
mkdir "$work/msi"
(cd "$work/msi" && msiextract "$msi" >/dev/null) || fail "msiextract failed"
inside=$(find "$work/msi" -name lensdeck.exe -printf '%h\n' | head -n 1)
[ -n "$inside" ] || fail "the MSI holds no lensdeck.exe"
(cd "$inside" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum) >"$work/msi.sums"
diff "$work/first.sums" "$work/msi.sums" >"$work/msi.diff" ||
  fail "the MSI's files differ from the program folder's: $(head -n 10 "$work/msi.diff")"
echo "two builds of one commit, and the MSI's files: the same bytes: passed"
