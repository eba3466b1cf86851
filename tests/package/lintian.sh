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
lintian --display-info --tag-display-limit 0 --fail-on error,warning "$deb"
