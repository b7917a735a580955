#!/bin/sh
# Configures a tiny tree that includes cmake/PathCheck.cmake in folders whose names hold a character that
# breaks a tool, or none: a quote, a $, a backtick or a space must configure, a double quote in the build
# folder, a semicolon in either folder or a build folder over the limit must be refused in one line that
# names it, and no name may run as a command.
#   check_path_check.sh CMAKE PATH_CHECK WORK_DIR
set -u
cmake=$1 path_check=$2 work=$3
rm -rf "$work" && mkdir -p "$work" || exit 1
failures=0
# case NAME SOURCE_PART BUILD_PART EXPECTED: configures work/NAME/SOURCE_PART into work/NAME/BUILD_PART;
# EXPECTED is "configures", or the line the refusal must hold.
case_() {
  name=$1 source="$work/$1/$2" build="$work/$1/$3" expected=$4
  mkdir -p "$source" || exit 1
  cp "$path_check" "$source/PathCheck.cmake"
  printf '%s\n' 'cmake_minimum_required(VERSION 3.18)' 'include(PathCheck.cmake)' 'project(paths NONE)' \
    'memento_check_path(CMAKE_BINARY_DIR FOR "the long tool" MAX_BYTES 400)' >"$source/CMakeLists.txt"
  output=$("$cmake" -S "$source" -B "$build" 2>&1)
  status=$?
  if [ "$expected" = configures ]; then
    if [ "$status" -ne 0 ]; then
      echo "$name: did not configure:"; echo "$output"; failures=$((failures + 1))
    fi
  elif [ "$status" -eq 0 ] || ! printf '%s\n' "$output" | grep -F -x -- "   $expected" >/dev/null; then
    echo "$name: expected the refusal line \"$expected\", got (status $status):"; echo "$output"
    failures=$((failures + 1))
  fi
  if [ -e "$work/ran" ]; then
    echo "$name: a part of a folder's name ran as a command"; failures=$((failures + 1)); rm -f "$work/ran"
  fi
}
long=$(printf '%0200d' 0)/$(printf '%0200d' 0)
case_ quote "it's" "it's/build" configures
case_ dollar 'a$(touch ../../ran)' 'a$(touch ../../ran)/build' configures
case_ backtick 'a`touch ../../ran`' 'a`touch ../../ran`/build' configures
case_ space 'a b' 'a b/build' configures
case_ double_quote src 'a"b' "The folder $work/double_quote/a\"b holds a double quote (\"), which CMake cannot take: use a folder without it"
case_ semicolon_source 'a;b' build "The folder $work/semicolon_source/a;b holds a semicolon (;), which CMake cannot take: use a folder without it"
case_ semicolon_build src 'a;b' "The folder $work/semicolon_build/a;b holds a semicolon (;), which CMake cannot take: use a folder without it"
case_ long src "$long" "The folder $work/long/$long is $((${#work} + 6 + 401)) bytes long, more than the 400 that the long tool can take: use a shorter folder"
exit "$failures"
