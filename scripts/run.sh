#!/usr/bin/env bash
# Installs what is missing, builds, and starts one of the programs: lensdeck (the default) or
# sizeladder.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-lensdeck}
case "$program" in
  lensdeck|sizeladder) ;;
  *) echo "usage: $0 [lensdeck|sizeladder]" >&2; exit 2 ;;
esac
"$top/scripts/deps.sh" build run
cmake -S "$top" -B "$top/build/release" -DCMAKE_BUILD_TYPE=Release -DLESSON_TESTS=OFF >/dev/null
cmake --build "$top/build/release" --target "$program" -j "$(nproc)"
exec "$top/build/release/$program/$program"
