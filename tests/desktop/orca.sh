#!/usr/bin/env bash
# End to end with a real screen reader: Orca runs on the X server with openbox, on the session bus
# of this run (run under dbus-run-session), and both programs are worked from the keyboard alone
# while orca_session.py holds what Orca says against what must be said.
#
#   orca.sh <lensdeck> <sizeladder>
#
# Orca speaks through speech-dispatcher, which with no sound device waits for one for ever; here
# its output goes to ALSA's null device, set in a home folder of the run's own.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
lensdeck=$1 sizeladder=$2
source "$here/lib.sh"
begin_test orca
# While a screen reader listens to keys, the toolkit's accessibility bridge holds a copy of each key
# event until the screen reader answers whether it takes the key; the copy of the key that closes
# the program (Alt+F4, Enter on «выход») is still held when the program ends and is never freed.
# That one allocation, made in an application event filter, is not counted as a leak.
{
  cat "$here/../lsan.supp"
  echo "leak:QCoreApplicationPrivate::sendThroughApplicationEventFilters"
} >"$work/lsan.supp"
export LSAN_OPTIONS="suppressions=$work/lsan.supp:print_suppressions=0"
# The filter's frame is found only by the full unwinder, not the fast one that skips frames
# without frame pointers.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0"

[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || fail "no session bus: run this under dbus-run-session"
[ -x /usr/bin/orca ] || fail "no screen reader (package orca)"
[ -x /usr/bin/speech-dispatcher ] || fail "no speech service (package speech-dispatcher)"
/usr/bin/python3 -c 'import pyatspi, speechd' 2>/dev/null ||
  fail "no pyatspi or speechd for Python (packages python3-pyatspi, python3-speechd)"

# A home of the run's own: Orca's settings, speech-dispatcher's configuration, ALSA's default.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
export XDG_DATA_HOME="$work/home/.local/share" XDG_CACHE_HOME="$work/home/.cache"
export XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
printf 'pcm.!default {\n  type null\n}\n' >"$HOME/.asoundrc"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'CONF'
AudioOutputMethod "alsa"
AudioALSADevice "default"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "ru"
CONF
export PYTHONPATH="$here${PYTHONPATH:+:$PYTHONPATH}"

start_window_manager
/usr/bin/python3 "$here/orca_speech.py" "$work/speech.txt" >"$work/orca.log" 2>&1 &
orca_pid=$!
pids+=("$orca_pid")
# Orca is ready once it has said so.
for ((i = 0; i < 300; i++)); do
  grep -q "SPEECH OUTPUT" "$work/speech.txt" 2>/dev/null && break
  kill -0 "$orca_pid" 2>/dev/null || fail "Orca ended at its start"
  sleep 0.1
done
grep -q "SPEECH OUTPUT" "$work/speech.txt" 2>/dev/null || fail "Orca said nothing at its start"

session() {
  /usr/bin/python3 "$here/orca_session.py" "$1" "$work/speech.txt" || {
    cp "$work/speech.txt" "$work/speech.log" 2>/dev/null
    fail "$1: what Orca said"
  }
}

"$lensdeck" >"$work/lensdeck.log" 2>&1 &
pid=$!
pids+=("$pid")
find_window window "Телескопы"
activate "$window"
session lensdeck
expect_exit "$pid" "Lensdeck closed with Enter on «выход»"

"$sizeladder" >"$work/sizeladder.log" 2>&1 &
pid=$!
pids+=("$pid")
find_window window "Структура"
activate "$window"
session sizeladder
press_keys "$window" alt+F4
expect_exit "$pid" "Sizeladder closed with Alt+F4"
echo "orca: passed"
