#!/usr/bin/env bash
# wine_tries runs a command again only when Wine could not start its process: status 1, nothing on
# standard output and the loader's line on standard error. Every other failure is passed on after
# one run, so no program that fails now and then is made to pass. Each case is a stand-in command
# that fails the first time in one way and succeeds after.
#
#   wine_tries_test.sh
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine_lib.sh"
begin_test wine-tries
loader_line='err:virtual:virtual_alloc_first_teb wine: failed to map the shared user data: c0000018'

# Fails the first time as $1 says, then prints "done"; counts its runs in $work/runs.
stand_in() {
  local runs
  runs=$(($(cat "$work/runs" 2>/dev/null || echo 0) + 1))
  echo "$runs" >"$work/runs"
  if ((runs == 1)); then
    case $1 in
      not-started) echo "$loader_line" >&2; return 1 ;;
      own-failure) echo "the program's own error" >&2; return 1 ;;
      silent-failure) return 1 ;;
      wrote-output) echo "half a line"; echo "$loader_line" >&2; return 1 ;;
      other-status) echo "$loader_line" >&2; return 3 ;;
    esac
  fi
  echo done
}

# case  first run  status  output  runs
cases=(
  "not-started 0 done 2"
  "own-failure 1 - 1"
  "silent-failure 1 - 1"
  "wrote-output 1 half_a_line 1"
  "other-status 3 - 1"
)
for row in "${cases[@]}"; do
  read -r kind want_status want_out want_runs <<<"$row"
  rm -f "$work/runs" "$work/wine_misses.log"
  out=$(wine_tries stand_in "$kind" 2>/dev/null)
  status=$?
  out=${out// /_}
  [ "$status" = "$want_status" ] && [ "${out:--}" = "$want_out" ] &&
    [ "$(cat "$work/runs")" = "$want_runs" ] ||
    fail "$kind: status $status, output ${out:--}, $(cat "$work/runs") runs;" \
      "expected $want_status, $want_out, $want_runs"
  echo "$kind: status $status after $want_runs run(s)"
done

# A process that never starts fails after three runs, each logged.
never_started() { echo x >>"$work/runs"; echo "$loader_line" >&2; return 1; }
rm -f "$work/runs" "$work/wine_misses.log"
wine_tries never_started 2>/dev/null && fail "a process that never started passed"
[ "$(wc -l <"$work/runs")" = 3 ] || fail "a process that never started ran $(wc -l <"$work/runs") times"
[ "$(wc -l <"$work/wine_misses.log")" = 2 ] || fail "the misses were not logged"
echo "wine_tries: passed"
