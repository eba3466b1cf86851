#!/usr/bin/env bash
# Prints the git tree of the project's work tree as it is: every file but those git ignores,
# changes not committed included, written through an index of its own (the real one is untouched).
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
index=$(mktemp)
trap 'rm -f "$index"' EXIT
export GIT_INDEX_FILE=$index
git -C "$top" read-tree HEAD
git -C "$top" add -A
git -C "$top" write-tree
