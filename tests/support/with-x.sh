#!/usr/bin/env bash
# Runs a command against a private X server and always stops the server afterwards.
#
#   with-x.sh xorg -- command [args...]   Xorg on the dummy video driver (xorg-dummy.conf): RandR
#                                         with one output offering 1920x1080, 1152x864, 1024x768;
#                                         WITH_X_CONFIG names another configuration beside it
#                                         (xorg-dummy-*.conf: other screens' mode lists)
#   with-x.sh xvfb -- command [args...]   Xvfb at 1920x1080x24: RandR with one fixed mode
#
# The server picks a free display number itself (-displayfd), so parallel runs cannot clash, and the
# command starts only once the server accepts connections. The command sees DISPLAY set, no
# WAYLAND_DISPLAY, WITH_X_SERVER naming the server and WITH_X_OUTPUT naming the file the server
# writes to, where it records every client's connection with its process id; its exit code is the
# script's. When the server cannot be run here (binary or driver missing, Xorg without root) the
# script exits 77 so that CTest reports a skip; with CI set in the environment that is a failure
# (exit 1) instead.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)

usage() {
  echo "usage: $0 xorg|xvfb -- command [args...]" >&2
  exit 2
}
[ $# -ge 3 ] && [ "$2" = "--" ] || usage
server=$1
shift 2

cannot_run() {
  if [ -n "${CI:-}" ]; then
    echo "with-x: $1 (CI is set, so this is a failure, not a skip)" >&2
    exit 1
  fi
  echo "with-x: skipped: $1" >&2
  exit 77
}

case "$server" in
  xorg)
    command -v Xorg >/dev/null || cannot_run "no Xorg binary (package xserver-xorg-core)"
    [ -e /usr/lib/xorg/modules/drivers/dummy_drv.so ] ||
      cannot_run "no dummy video driver (package xserver-xorg-video-dummy)"
    [ "$(id -u)" -eq 0 ] || cannot_run "Xorg needs root here: it runs without a console of its own"
    ;;
  xvfb)
    command -v Xvfb >/dev/null || cannot_run "no Xvfb binary (package xvfb)"
    ;;
  *) usage ;;
esac

tmp=$(mktemp -d "${TMPDIR:-/tmp}/with-x.XXXXXX") || exit 1
server_pid=
command_pid=
stop_server() {
  if [ -n "$command_pid" ]; then
    kill "$command_pid" 2>/dev/null
    wait "$command_pid" 2>/dev/null
  fi
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null
    wait "$server_pid" 2>/dev/null
  fi
  rm -rf "$tmp"
}
trap stop_server EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

case "$server" in
  xorg)
    # A private, empty config directory keeps the system's xorg.conf.d snippets out; the server
    # takes no virtual terminal and keeps running when its last client leaves.
    mkdir "$tmp/conf.d"
    server_cmd=(Xorg -config "$here/${WITH_X_CONFIG:-xorg-dummy.conf}" -configdir "$tmp/conf.d"
      -logfile "$tmp/server.log" -noreset -nolisten tcp -novtswitch -sharevts)
    ;;
  xvfb)
    server_cmd=(Xvfb -screen 0 1920x1080x24 -noreset -nolisten tcp)
    ;;
esac

# The server writes its display number to the pipe once it accepts connections; if it dies first,
# the pipe closes and the read ends empty.
mkfifo "$tmp/displayfd"
"${server_cmd[@]}" -audit 2 -displayfd 3 3>"$tmp/displayfd" >"$tmp/server.out" 2>&1 &
server_pid=$!
read -r display_number <"$tmp/displayfd"
if [ -z "${display_number:-}" ]; then
  echo "with-x: the $server server did not start:" >&2
  tail -n 30 "$tmp/server.out" >&2
  [ -f "$tmp/server.log" ] && grep -E '\(EE\)' "$tmp/server.log" >&2
  exit 1
fi

export DISPLAY=":$display_number" WITH_X_SERVER="$server" WITH_X_OUTPUT="$tmp/server.out"
unset WAYLAND_DISPLAY
# The command runs in the background (with this script's stdin) so that a signal to the script is
# handled at once: the traps above end the command and then the server.
"$@" <&0 &
command_pid=$!
wait "$command_pid"
status=$?
command_pid=
exit "$status"
