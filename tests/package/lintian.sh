#!/usr/bin/env bash
# lintian on the Debian package: any error or warning fails; the informational tags are shown.
#   lintian.sh <package.deb>
set -uo pipefail
deb=$1
if [ ! -f "$deb" ]; then
  echo "no package $deb (scripts/package.sh builds it)" >&2
  [ -n "${CI:-}" ] && exit 1
  exit 77
fi
command -v lintian >/dev/null || { echo "no lintian (scripts/packages/package.txt)" >&2; exit 1; }
lintian --display-info --tag-display-limit 0 --fail-on error,warning "$deb" || exit 1

# The package tells lintian to leave its AppStream check here (packaging/debian/lintian-overrides):
# the same validation of the package's tree that lintian runs, with only the missing homepage
# taken as information.
source "$(dirname "$0")/../support/appstream_overrides.sh"
tree=$(mktemp -d "${TMPDIR:-/tmp}/lesson-lintian.XXXXXX")
trap 'rm -rf "$tree"' EXIT
dpkg-deb -x "$deb" "$tree" || exit 1
appstreamcli validate-tree --no-net "${appstream_overrides[@]}" "$tree" || {
  echo "appstreamcli validate-tree: the package's AppStream metadata has remarks" >&2
  exit 1
}
