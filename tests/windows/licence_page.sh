#!/usr/bin/env bash
# The installer's licence page reads as one text: UTF-8 with its byte order mark, CR LF line ends,
# the Russian lead-in, the notice of the sources and the GPL, with each paragraph on one line for
# the page's box to wrap. A line that goes on in the next one (a lower-case word straight after
# it, not indented further) is a paragraph still hard-wrapped.
#   licence_page.sh <licence-page.txt> <project source>
set -uo pipefail
page=$1 top=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -f "$page" ] || fail "no licence page $page"
[ "$(head -c 3 "$page" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "the page has no byte order mark"
[ "$(grep -c $'\r$' "$page")" = "$(wc -l <"$page")" ] || fail "not every line ends in CR LF"
text=$(tail -c +4 "$page" | tr -d '\r')
grep -q -x 'Программа распространяется по лицензии GNU GPL версии 3 или более поздней.' <<<"$text" ||
  fail "no Russian lead-in"
grep -q -x '  The GNU General Public License is a free, copyleft license for software and other kinds of works.' <<<"$text" ||
  fail "the GPL's first paragraph is not one line"
grep -q '^Lensdeck and Sizeladder are free software.*says where it is\. ' <<<"$text" ||
  fail "the notice of the sources is not one paragraph"
ragged=$(LC_ALL=C.UTF-8 awk '{ match($0, /^ */); indent = RLENGTH }
  previous != "" && $0 ~ /^ *[a-zа-я]/ && indent <= previous_indent { print NR ": " previous " / " $0 }
  { previous = $0; previous_indent = indent }' <<<"$text")
[ -z "$ragged" ] || fail "paragraphs still hard-wrapped: $(head -n 5 <<<"$ragged")"
# Nothing of the GPL is lost in the joining: its words, in order.
[ "$(tr -s ' \n' '\n\n' <"$top/LICENSE" | grep -v '^$' | md5sum)" = \
  "$(awk '/GNU GENERAL PUBLIC LICENSE/ { on = 1 } on' <<<"$text" | tr -s ' \n' '\n\n' | grep -v '^$' | md5sum)" ] ||
  fail "the GPL's words differ from LICENSE"
echo "licence page: passed"
