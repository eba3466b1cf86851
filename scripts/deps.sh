#!/usr/bin/env bash
# Installs the Debian packages of the named groups that are missing: build, run, test, bench,
# package, windows, format (one list each in scripts/packages/).
# A line names one package, and after it, where the suites call it differently, the suites it is
# for (bookworm, trixie); a line without suites is for both. The suite is the running system's.
# As root it uses apt-get; otherwise it prints the one line that is needed and stops.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

suite=$("$here/suite.sh")
missing=()
for group in "$@"; do
  list="$here/packages/$group.txt"
  [ -f "$list" ] || { echo "deps.sh: no package group '$group'" >&2; exit 2; }
  while read -r pkg suites; do
    case "$pkg" in ''|'#'*) continue ;; esac
    suites=${suites%%#*}
    if [ -n "${suites// /}" ] && [[ " $suites " != *" $suite "* ]]; then
      continue
    fi
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done <"$list"
done

[ ${#missing[@]} -eq 0 ] && exit 0
# A package may be listed by several groups; ask for each once.
mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sort -u)

if [ "$(id -u)" -ne 0 ]; then
  echo "These packages are missing. Install them, then run this again:" >&2
  echo "  sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# Another install may hold dpkg's lock for a while; wait for it rather than fail.
apt-get -o DPkg::Lock::Timeout=600 update -q
apt-get -o DPkg::Lock::Timeout=600 install -y -q "${missing[@]}"
