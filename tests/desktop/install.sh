#!/usr/bin/env bash
# Installs the build into a private prefix and validates what a desktop reads from it.
#   install.sh <build-dir>
set -uo pipefail
build=$1
prefix=$(mktemp -d "${TMPDIR:-/tmp}/lesson-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

source "$(dirname "$0")/../support/appstream_overrides.sh"

cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install"
for program in lensdeck sizeladder; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program not installed"
done
for app in org.astrolesson.Lensdeck org.astrolesson.Sizeladder; do
  desktop="$prefix/share/applications/$app.desktop"
  metainfo="$prefix/share/metainfo/$app.metainfo.xml"
  [ -f "$desktop" ] || fail "$app.desktop not installed"
  out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
  [ -z "$out" ] || fail "desktop-file-validate has remarks: $out"
  grep -qx 'Categories=Education;Astronomy;' "$desktop" || fail "$app is not in Education"
  appstreamcli validate --no-net --pedantic "${appstream_overrides[@]}" "$metainfo" >/dev/null 2>&1 ||
    fail "appstreamcli: $(appstreamcli validate --no-net --pedantic "${appstream_overrides[@]}" \
      "$metainfo" 2>&1)"
  grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" ||
    fail "$app.metainfo.xml does not name the project's licence"
  for size in 16 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$app.png"
    [ -f "$icon" ] || fail "no ${size}x${size} icon for $app"
    [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "$icon is not ${size}x${size}"
  done
done
grep -qx 'Name=Телескопы' "$prefix/share/applications/org.astrolesson.Lensdeck.desktop" ||
  fail "Lensdeck's menu name"
grep -qx 'Name=Структура' "$prefix/share/applications/org.astrolesson.Sizeladder.desktop" ||
  fail "Sizeladder's menu name"
echo "install: passed"
