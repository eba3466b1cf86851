#!/usr/bin/env bash
# Signs Windows files (programs, installers, MSI) in place with osslsigncode, then verifies each
# signature, when a code-signing certificate is given; without one it signs nothing.
#
#   sign.sh <file>...
#
#   LESSON_SIGN_PKCS12         the certificate and its key, a PKCS#12 file (.p12, .pfx); unset: no signing
#   LESSON_SIGN_PASSWORD_FILE  a file whose first line is that file's password (optional)
#   LESSON_SIGN_CA             the certificates the signature is verified against (default: the
#                              system's, /etc/ssl/certs/ca-certificates.crt)
#   LESSON_SIGN_TIMESTAMP      a time-stamping server's URL (optional): the signature then stays
#                              valid after the certificate expires
set -euo pipefail
[ -n "${LESSON_SIGN_PKCS12:-}" ] || exit 0
fail() { echo "sign.sh: $*" >&2; exit 1; }
[ -f "$LESSON_SIGN_PKCS12" ] || fail "no certificate $LESSON_SIGN_PKCS12"
command -v osslsigncode >/dev/null || fail "no osslsigncode (scripts/packages/windows.txt)"
sign=(osslsigncode sign -pkcs12 "$LESSON_SIGN_PKCS12" -h sha256 -n "Урок астрономии")
[ -z "${LESSON_SIGN_PASSWORD_FILE:-}" ] || sign+=(-readpass "$LESSON_SIGN_PASSWORD_FILE")
[ -z "${LESSON_SIGN_TIMESTAMP:-}" ] || sign+=(-ts "$LESSON_SIGN_TIMESTAMP")
verify=(osslsigncode verify)
[ -z "${LESSON_SIGN_CA:-}" ] || verify+=(-CAfile "$LESSON_SIGN_CA")
log=$(mktemp)
trap 'rm -f "$log"' EXIT
for file in "$@"; do
  rm -f "$file.signed"
  "${sign[@]}" -in "$file" -out "$file.signed" >"$log" 2>&1 ||
    { cat "$log" >&2; rm -f "$file.signed"; fail "could not sign $file"; }
  mv "$file.signed" "$file"
  "${verify[@]}" -in "$file" >"$log" 2>&1 || { cat "$log" >&2; fail "the signature of $file does not verify"; }
  echo "sign.sh: signed and verified $file" >&2
done
