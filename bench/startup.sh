#!/usr/bin/env bash
# Measures what a whole run of each program costs (start, write its lines, read the key at end of input,
# exit) beside the floor: a static C program that makes the same write calls and the one read.
# Instructions come from valgrind's callgrind, which counts the same for the same binary on every run;
# wall time is the median of RUNS runs, each timed by this shell around one fork and exec.
#
#   bench/startup.sh [BUILD_DIR] [--check]
#
# BUILD_DIR is a build of this project (default build/release, the README's run build). With --check the
# script fails if a program's instructions exceed 2.5 times the floor's (time is never checked).
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=build/release
check=false
for arg in "$@"; do
  case "$arg" in
    --check) check=true ;;
    *) build_dir=$arg ;;
  esac
done
runs=${RUNS:-25}
target=2.5

floor=$build_dir/bench/floor
mkdir -p "$(dirname "$floor")"
cc -O2 -static -o "$floor" bench/floor.c

# Instructions executed by one run of the command, stdin at end of file, stdout discarded.
instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" </dev/null 2>&1 >/dev/null |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}

# Median wall time of one run, in microseconds.
median_us() {
  local times=() start end i
  for ((i = 0; i < runs; i++)); do
    start=${EPOCHREALTIME/./}
    "$@" </dev/null >/dev/null
    end=${EPOCHREALTIME/./}
    times+=($((end - start)))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { print (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2 }'
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

echo "build: $build_dir; wall time: median of $runs runs; target: at most $target x the floor's instructions"
printf '%-12s %14s %14s %7s %10s %10s %7s  %s\n' program instructions floor ratio 'time us' 'floor us' ratio verdict
over=false
for program in switchsave fightersave; do
  binary=$build_dir/$program/$program
  program_instructions=$(instructions "$binary")
  floor_instructions=$(instructions "$floor" "$program")
  program_time=$(median_us "$binary")
  floor_time=$(median_us "$floor" "$program")
  instruction_ratio=$(ratio "$program_instructions" "$floor_instructions")
  if awk -v r="$instruction_ratio" -v t="$target" 'BEGIN { exit !(r <= t) }'; then
    verdict="within target"
  else
    verdict="over target"
    over=true
  fi
  printf '%-12s %14s %14s %7s %10s %10s %7s  %s\n' "$program" "$program_instructions" "$floor_instructions" \
    "$instruction_ratio" "$program_time" "$floor_time" "$(ratio "$program_time" "$floor_time")" "$verdict"
done

if $check && $over; then
  echo "startup: a program is over the target" >&2
  exit 1
fi
