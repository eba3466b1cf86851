#!/usr/bin/env bash
# Formats every C and C++ file git tracks with clang-format, by the house style in .clang-format.
# Debian 12's clang-format 14 formatted the tree; another version may move a few lines.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh" format
cd "$top"
git ls-files -z '*.c' '*.cpp' '*.h' | xargs -0 clang-format -i
