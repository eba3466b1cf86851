#!/usr/bin/env bash
# Compiles the Russian locales the tests run the programs in, into a folder of their own, so that
# no locale of the system is needed or changed. Programs find them through LOCPATH=<dir>.
#
#   make-locales.sh <dir>      ru_RU.UTF-8 (a Russian desktop) and ru_RU.KOI8-R (a legacy 8-bit one)
set -uo pipefail
dir=$1
mkdir -p "$dir" || exit 1
for encoding in UTF-8 KOI8-R; do
  [ -f "$dir/ru_RU.$encoding/LC_CTYPE" ] && continue
  localedef -i ru_RU -f "$encoding" "$dir/ru_RU.$encoding" ||
    { echo "make-locales: localedef ru_RU $encoding failed (package locales)" >&2; exit 1; }
done
