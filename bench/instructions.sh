#!/bin/bash
# Instruction counts of a start-up, steadier than times on a shared machine: each kind of process
# runs once under callgrind on the X server of $DISPLAY, on a session bus, and is counted from its
# start until the event loop comes back from its first paint ("painted"). Prints the counts and the
# ratios that the goals set for times.
#   bench/instructions.sh lensdeck|sizeladder BENCH_BUILD_DIR
# (for example tests/support/with-x.sh xvfb -- bench/instructions.sh lensdeck build-bench)
set -euo pipefail

program=${1:?lensdeck or sizeladder}
build=${2:?the build folder with -DLESSON_BENCH=ON}
child="$build/bench/${program}_bench_child"
empty_program="$build/bench/empty_window"
for built in "$child" "$empty_program"; do
  [[ -x $built ]] || { echo "no $built" >&2; exit 2; }
done
command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 2; }
[[ -n ${DISPLAY:-} ]] || { echo "DISPLAY is unset" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs `$1 $2` until its dump named $3 is written, ends it, and prints the instructions of every
# dump up to and including that one (all of them from the process's start).
count() {
  local binary=$1 kind=$2 last=$3 dir="$work/$2"
  mkdir -p "$dir"
  QT_QPA_PLATFORM=xcb valgrind --tool=callgrind --callgrind-out-file="$dir/cg.%p" \
    "$binary" "$kind" >"$dir/out" 2>"$dir/log" &
  local pid=$! waited=0
  until grep -qs "^desc: Trigger: Client Request: $last\$" "$dir"/cg.*; do
    if ! kill -0 "$pid" 2>/dev/null || ((waited++ > 600)); then
      echo "$kind never reached $last; its log:" >&2
      cat "$dir/log" >&2
      exit 1
    fi
    sleep 0.1
  done
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  # The dumps in order; each holds what was spent since the one before.
  local total=0 n=1 file
  while file="$dir/cg.$pid.$n" && [[ -f $file ]]; do
    total=$((total + $(sed -n 's/^summary: //p' "$file")))
    grep -q "^desc: Trigger: Client Request: $last\$" "$file" && break
    n=$((n + 1))
  done
  echo "$total"
}

# The decodes' own share: the last dump of start-decodes, taken with the toolkit already up.
decodes() {
  local dir="$work/decodes"
  mkdir -p "$dir"
  QT_QPA_PLATFORM=xcb valgrind --tool=callgrind --callgrind-out-file="$dir/cg.%p" \
    "$child" start-decodes >"$dir/out" 2>"$dir/log"
  local file
  for file in "$dir"/cg.*.*; do
    if grep -q "^desc: Trigger: Client Request: decoded\$" "$file"; then
      sed -n 's/^summary: //p' "$file"
      return
    fi
  done
  echo "start-decodes wrote no dump at its decodes" >&2
  exit 1
}

run() {
  local form text empty floor
  form=$(count "$child" form-stages painted)
  text=$(count "$child" text-hold painted)
  empty=$(count "$empty_program" "$program-hold" painted)
  printf 'Instructions from the process'"'"'s start until its first paint is done (callgrind)\n'
  printf '  %-44s %12d\n' "the program's own main block" "$form" "text floor" "$text" \
    "empty window (a program of the toolkit alone)" "$empty"
  ratio() { awk -v a="$2" -v b="$3" -v goal="$4" -v name="$1" 'BEGIN {
    r = a / b; printf "  %-44s %8.2fx   goal <= %.2fx%s\n", name, r, goal, (r > goal ? "   missed" : "") }'; }
  ratio "start-up / empty window" "$form" "$empty" 1.20
  ratio "text floor / empty window" "$text" "$empty" 1.10
  if [[ $program == lensdeck ]]; then
    local decoded
    decoded=$(decodes)
    floor=$((text + decoded))
    printf '  %-44s %12d\n' "the frame and slide 0 decoded" "$decoded"
    ratio "start-up / (text floor + start decodes)" "$form" "$floor" 1.10
  else
    ratio "start-up / text floor" "$form" "$text" 1.10
  fi
}

# On the desktop's session bus where there is one, else on one of its own, as the timed runs.
if [[ -n ${DBUS_SESSION_BUS_ADDRESS:-} ]]; then
  run
else
  export -f run count decodes
  export program child empty_program work
  dbus-run-session -- bash -c run
fi
