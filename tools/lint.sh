#!/usr/bin/env bash
# Static checks over every C++ file: formatting, clang-tidy and cppcheck; over every Python file, pyflakes
# (names undefined or unused, imports unused); and over every file, that it
# carries its copyright and licence as the REUSE layout says (reuse lint). Needs a configured build whose
# compile_commands.json lists the files (by default the `clang` preset's, build/clang).
#
#   tools/lint.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build/clang}

. tools/require.sh
require git:git clang-format:clang-format clang-tidy:clang-tidy cppcheck:cppcheck reuse:reuse \
  pyflakes3:python3-pyflakes
if ! git rev-parse --git-dir >/dev/null 2>&1; then
  echo "$0: not a git checkout; the files to check are those git tracks" >&2
  exit 2
fi
if [ ! -f "$build_dir/compile_commands.json" ]; then
  echo "$0: no $build_dir/compile_commands.json; configure first, e.g. cmake --preset clang" >&2
  exit 2
fi

# The probe files are meant not to compile: a test proves the compiler refuses them. What lies in
# testing/windows/ is built by the Windows cross build alone, against headers that this build lacks.
mapfile -t sources < <(git ls-files '*.cpp' | grep -v -e '_probe\.cpp$' -e '^testing/windows/')
mapfile -t all_files < <(git ls-files '*.cpp' '*.h')

echo "clang-format: ${#all_files[@]} files"
clang-format --dry-run -Werror "${all_files[@]}"

echo "clang-tidy: ${#sources[@]} files"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! printf '%s\n' "${sources[@]}" | xargs -P "$(nproc)" -n 1 clang-tidy -p "$build_dir" --quiet >"$log" 2>&1; then
  grep -v ' warnings generated\.$' "$log" >&2
  exit 1
fi

echo "cppcheck"
probes=()
for probe in $(git ls-files '*_probe.cpp'); do probes+=(-i "$probe"); done
cppcheck --project="$build_dir/compile_commands.json" --library=googletest --std=c++17 \
  --enable=warning,style,performance,portability --inline-suppr --suppress=missingIncludeSystem \
  --error-exitcode=1 --quiet -j "$(nproc)" -i "$build_dir" "${probes[@]}"

# The Python, by Debian's pyflakes, which Debian's python3 runs.
mapfile -t python_files < <(git ls-files '*.py')
echo "pyflakes: ${#python_files[@]} files"
pyflakes3 "${python_files[@]}"

# Every file's copyright and licence, from .reuse/dep5, with each licence's text in LICENSES/.
echo "reuse lint"
if ! reuse lint --quiet; then
  reuse lint >&2 || true
  exit 1
fi

echo "lint: clean"
