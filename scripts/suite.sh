#!/usr/bin/env bash
# Prints the Debian suite this system is, as the package lists name it: bookworm (Debian 12) or
# trixie (Debian 13). A derivative is taken by the Debian release it is built on.
set -euo pipefail
codename=
[ -r /etc/os-release ] && codename=$(. /etc/os-release && echo "${DEBIAN_CODENAME:-${VERSION_CODENAME:-}}")
case "$codename" in
  bookworm|trixie) echo "$codename"; exit 0 ;;
esac
case "$(cat /etc/debian_version 2>/dev/null)" in
  12.*|bookworm*) echo bookworm ;;
  13.*|trixie*) echo trixie ;;
  *) echo "suite.sh: neither Debian 12 (bookworm) nor Debian 13 (trixie)" >&2; exit 1 ;;
esac
