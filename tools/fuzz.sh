#!/usr/bin/env bash
# Builds the picture decoders' fuzz targets with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, then runs each target for the given number of executions over a
# corpus seeded with our own pictures and the decoder tests' small files. Any finding fails the
# script and leaves the input that caused it in <work dir>/findings.
#
# Usage: tools/fuzz.sh [executions per target, default 100000] [work dir, default build/fuzz]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-100000}
work=${2:-$top/build/fuzz}
cxx=${FUZZ_CXX:-clang++}
mkdir -p "$work/obj" "$work/seeds/gif" "$work/seeds/jpeg" "$work/corpus/gif" "$work/corpus/jpeg" \
  "$work/findings"

common=(-std=c++20 -g -O1 -fno-omit-frame-pointer -Wall -Wextra -I"$top/decode" -I"$top/tests/decode")
sanitize=(-fsanitize=address,undefined -fno-sanitize-recover=undefined)
headers=("$top"/decode/*.h "$top"/tests/decode/test_pictures.h)

# Compiles $2 into $1 with the remaining flags unless $1 is newer than it and every header.
compile() {
  local object=$1 source=$2
  shift 2
  local input
  for input in "$source" "${headers[@]}"; do
    if [[ ! -e $object || $input -nt $object ]]; then
      "$cxx" "${common[@]}" "$@" -c "$source" -o "$object"
      return
    fi
  done
}

# Two waves of at most four compilers each: the machine may be shared.
pids=()
for unit in gif_picture jpeg_picture; do
  compile "$work/obj/$unit.o" "$top/decode/$unit.cpp" "${sanitize[@]}" -fsanitize=fuzzer-no-link &
  pids+=($!)
done
for target in gif_fuzz jpeg_fuzz; do
  compile "$work/obj/$target.o" "$top/tests/fuzz/$target.cpp" "${sanitize[@]}" -fsanitize=fuzzer &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done
pids=()
compile "$work/obj/test_pictures.o" "$top/tests/decode/test_pictures.cpp" &
pids+=($!)
compile "$work/obj/write_seeds.o" "$top/tests/fuzz/write_seeds.cpp" &
pids+=($!)
for pid in "${pids[@]}"; do wait "$pid"; done

"$cxx" "$work/obj/write_seeds.o" "$work/obj/test_pictures.o" -ljpeg -lgif -o "$work/write_seeds"
for target in gif_fuzz jpeg_fuzz; do
  "$cxx" "${sanitize[@]}" -fsanitize=fuzzer "$work/obj/$target.o" "$work/obj/gif_picture.o" \
    "$work/obj/jpeg_picture.o" -ljpeg -lgif -o "$work/$target"
done

"$work/write_seeds" "$work/seeds/gif" "$work/seeds/jpeg"
shopt -s nullglob
for picture in "$top"/lensdeck/pictures/*.gif "$top"/sizeladder/pictures/*.gif; do
  cp "$picture" "$work/seeds/gif/"
done
for picture in "$top"/lensdeck/pictures/*.jpg; do
  cp "$picture" "$work/seeds/jpeg/"
done

export ASAN_OPTIONS=${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=1
for format in gif jpeg; do
  start=$(date +%s%N)
  # New inputs go into the first corpus folder; the seeds stay as they are.
  "$work/${format}_fuzz" -runs="$runs" -max_len=16384 -timeout=20 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$work/findings/${format}-" \
    "$work/corpus/$format" "$work/seeds/$format" 2>"$work/$format.log" || {
    tail -n 60 "$work/$format.log"
    echo "fuzz.sh: ${format}_fuzz found a fault; see $work/findings" >&2
    exit 1
  }
  end=$(date +%s%N)
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$format.log")
  elapsed_ms=$(((end - start) / 1000000))
  printf '%s_fuzz: %s executions in %d.%01d s (%d a second), no finding\n' "$format" \
    "$executions" $((elapsed_ms / 1000)) $((elapsed_ms / 100 % 10)) \
    $((executions * 1000 / (elapsed_ms > 0 ? elapsed_ms : 1)))
done
