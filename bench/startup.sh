#!/usr/bin/env bash
# Measures what a whole run of each program costs (start, write its lines, read the key at end of input,
# exit) beside two floors, built by the same build and linked as its programs are:
#   C++ floor  bench/stream_floor.cpp: the same lines as literals through std::cout, each ended with
#              std::endl, then one std::cin.get(); the least any program that writes through the standard
#              output stream costs.
#   C floor    bench/c_floor.c: the same write calls and the one read, and nothing else.
# Every measured run, of a program or of a floor, starts with an empty environment (bash's `exec -c`, which
# is env -i without a process of its own in the timed run). glibc looks at each environment variable at
# start-up, so a count made in the caller's environment would differ from caller to caller.
# Instructions come from valgrind's callgrind, which counts the same for the same binary on every run;
# wall time is the median of RUNS runs, each timed by this shell around one fork and exec.
#
#   bench/startup.sh [BUILD_DIR] [--check]
#
# BUILD_DIR is a build of this project: by default build/release, the README's run build, with the C++
# runtime linked in; dh's build folder is the .deb's, linked dynamically (after tools/release.sh,
# build/debian/memento-demos-VERSION/obj-x86_64-linux-gnu). With --check the script fails if a program's
# instructions exceed 1.10 times the C++ floor's for the same lines (time is never checked).
set -euo pipefail
cd "$(dirname "$0")/.."
# sort and awk read and write decimals; in a locale with a decimal comma they would misread the times and ratios.
export LC_ALL=C

build_dir=build/release
check=false
for arg in "$@"; do
  case "$arg" in
    --check) check=true ;;
    *) build_dir=$arg ;;
  esac
done
runs=${RUNS:-25}
target=1.10

. tools/require.sh
require valgrind:valgrind cmake:cmake /usr/bin/python3:python3
# The programs, as the build declares them (programs.json, written by cmake/Programs.cmake): each name, a
# tab, and its built file, as memento.programs lists them.
declarations=$build_dir/programs.json
if [ ! -f "$declarations" ]; then
  echo "$0: no $declarations; configure and build first, e.g. cmake --workflow --preset release" >&2
  exit 2
fi
programs_list=$(python_module programs "$declarations")
programs=()
binaries=()
while IFS=$'\t' read -r program binary; do
  if [ ! -x "$binary" ]; then
    echo "$0: no $binary; build first, e.g. cmake --workflow --preset release" >&2
    exit 2
  fi
  programs+=("$program")
  binaries+=("$binary")
done <<<"$programs_list"

c_floor=$build_dir/bench/c_floor
stream_floor=$build_dir/bench/stream_floor
cmake --build "$build_dir" --target memento_floors >/dev/null

# Instructions executed by one run of the command, with an empty environment, stdin at end of file and
# stdout discarded.
instructions() {
  local report count
  report=$(exec -c valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" </dev/null 2>&1 >/dev/null) || true
  count=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' <<<"$report")
  if [ -z "$count" ]; then
    printf '%s: callgrind counted nothing for %s:\n%s\n' "$0" "$*" "$report" >&2
    exit 1
  fi
  echo "$count"
}

# Median wall time of one run with an empty environment, in microseconds.
median_us() {
  local times=() start end i
  for ((i = 0; i < runs; i++)); do
    start=${EPOCHREALTIME/./}
    (exec -c "$@" </dev/null >/dev/null)
    end=${EPOCHREALTIME/./}
    times+=($((end - start)))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { print (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2 }'
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

echo "build: $build_dir; environment: empty; wall time: median of $runs runs"
echo "target: at most $target x the C++ floor's instructions"
row='%-12s %12s %12s %6s %12s %6s %9s %9s %9s  %s\n'
printf "$row" program instructions 'C++ floor' ratio 'C floor' ratio 'time us' 'C++ us' 'C us' verdict
over=false
for i in "${!programs[@]}"; do
  program=${programs[i]}
  binary=${binaries[i]}
  program_instructions=$(instructions "$binary")
  stream_instructions=$(instructions "$stream_floor" "$program")
  c_instructions=$(instructions "$c_floor" "$program")
  if awk -v a="$program_instructions" -v b="$stream_instructions" -v t="$target" 'BEGIN { exit !(a <= t * b) }'; then
    verdict="within target"
  else
    verdict="over target"
    over=true
  fi
  printf "$row" "$program" "$program_instructions" "$stream_instructions" "$(ratio "$program_instructions" "$stream_instructions")" \
    "$c_instructions" "$(ratio "$program_instructions" "$c_instructions")" \
    "$(median_us "$binary")" "$(median_us "$stream_floor" "$program")" "$(median_us "$c_floor" "$program")" \
    "$verdict"
done

if $check && $over; then
  echo "$0: a program is over the target" >&2
  exit 1
fi
