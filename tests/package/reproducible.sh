#!/usr/bin/env bash
# The Debian package is the same, byte for byte, when scripts/package.sh builds it again from the
# same commit, later and in another folder: its members, their files and their times.
#   reproducible.sh <package.deb> <project source>
set -uo pipefail
deb=$1 top=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -f "$deb" ] || fail "no package $deb (scripts/package.sh builds it)"
work=$(mktemp -d "${TMPDIR:-/tmp}/lesson-reproducible.XXXXXX")
trap 'rm -rf "$work"' EXIT
# At least a second later than the first build, so that a time taken from the clock shows.
sleep 1
again=$(LESSON_JOBS=${LESSON_JOBS:-2} "$top/scripts/package.sh" "$work/build" 2>"$work/package.log") ||
  fail "package.sh failed: $(tail -n 20 "$work/package.log")"
cmp -s "$deb" "$again" && { echo "the package built again is the same: passed"; exit 0; }
# What differs, for the report.
mkdir "$work/first" "$work/second"
(cd "$work/first" && ar x "$deb") && (cd "$work/second" && ar x "$again") || fail "ar x failed"
echo "members: $(ar tv "$deb" | tr '\n' ';') against $(ar tv "$again" | tr '\n' ';')" >&2
for member in "$work/first"/*; do
  cmp -s "$member" "$work/second/$(basename "$member")" || echo "differs: $(basename "$member")" >&2
done
fail "the package built again differs from $deb"
