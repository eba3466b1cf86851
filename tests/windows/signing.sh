#!/usr/bin/env bash
# What the administrator can check: SHA256SUMS beside the artefacts lists the installer, the MSI
# and the source archive, and they match it. Built without a certificate, nothing is signed. With a
# throwaway code-signing certificate made here, the install step signs both programs, makensis signs
# the installer and its uninstaller as it writes them, scripts/windows/sign.sh signs the MSI, and
# each signature verifies.
#
#   signing.sh <windows build folder> <project source>
set -uo pipefail
build=$1 top=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/lesson-signing.XXXXXX")
trap 'rm -rf "$work"' EXIT
installer=$(echo "$build"/AstronomyLesson-*-win64.exe)
msi=${installer%.exe}.msi
archive=${installer%-win64.exe}-sources.tar

# The checksums.
[ -f "$build/SHA256SUMS" ] || fail "no SHA256SUMS"
[ "$(awk '{ print $2 }' "$build/SHA256SUMS" | sort | tr '\n' ' ')" = \
  "$(for f in "$archive" "$installer" "$msi"; do basename "$f"; done | sort | tr '\n' ' ')" ] ||
  fail "SHA256SUMS lists: $(awk '{ print $2 }' "$build/SHA256SUMS")"
(cd "$build" && sha256sum --quiet -c SHA256SUMS) || fail "an artefact does not match SHA256SUMS"

# Nothing signed without a certificate.
unsigned() {
  local said
  said=$(osslsigncode verify -in "$1" 2>&1)
  grep -q -E 'No signature found|MSI file has no signature' <<<"$said"
}
for file in "$installer" "$msi" "$build/program/lensdeck.exe" "$build/program/sizeladder.exe"; do
  unsigned "$file" || fail "$(basename "$file") is signed, though no certificate was given"
done

# A throwaway certificate for code signing, and its key, with a password.
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/key.pem" -out "$work/cert.pem" -days 2 \
  -subj "/CN=Throwaway school/O=Lesson tests" -addext extendedKeyUsage=codeSigning \
  -addext keyUsage=digitalSignature >"$work/openssl.log" 2>&1 || fail "openssl req: $(cat "$work/openssl.log")"
echo "not-a-secret" >"$work/password"
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/cert.pem" -out "$work/cert.p12" \
  -passout "file:$work/password" || fail "openssl pkcs12"
export LESSON_SIGN_PKCS12=$work/cert.p12 LESSON_SIGN_PASSWORD_FILE=$work/password \
  LESSON_SIGN_CA=$work/cert.pem
signed() {
  osslsigncode verify -CAfile "$work/cert.pem" -in "$1" >"$work/verify.log" 2>&1 &&
    grep -q 'Throwaway school' "$work/verify.log" ||
    fail "$(basename "$1") does not verify: $(tail -n 5 "$work/verify.log")"
}

# The install step signs both programs.
cmake --install "$build" --prefix "$work/program" >"$work/install.log" 2>&1 ||
  fail "cmake --install with a certificate: $(tail -n 5 "$work/install.log")"
signed "$work/program/lensdeck.exe"
signed "$work/program/sizeladder.exe"
unsigned "$work/program/Qt6Core.dll" || fail "Qt6Core.dll is signed: only our own files are"

# makensis signs the installer and the uninstaller it holds (the script CPack wrote, compressed
# faster here and written elsewhere).
script=$build/_CPack_Packages/win64/NSIS/project.nsi
sed "s|^OutFile .*|OutFile \"$work/installer.exe\"|" "$script" >"$work/project.nsi"
makensis -V2 '-XSetCompressor /FINAL zlib' "$work/project.nsi" >"$work/makensis.log" 2>&1 ||
  fail "makensis with a certificate: $(tail -n 20 "$work/makensis.log")"
[ "$(grep -c 'sign.sh: signed and verified' "$work/makensis.log")" = 2 ] ||
  fail "makensis did not sign the uninstaller and the installer: $(cat "$work/makensis.log")"
signed "$work/installer.exe"

cp "$msi" "$work/lesson.msi"
"$top/scripts/windows/sign.sh" "$work/lesson.msi" 2>"$work/sign.log" || fail "sign.sh: $(cat "$work/sign.log")"
signed "$work/lesson.msi"
echo "checksums and signing: passed"
