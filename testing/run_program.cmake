# Runs a program once with its standard input given explicitly and its standard output as STDOUT says,
# then checks its exit status and, where standard output is kept, every byte of it.
#
#   cmake -DPROGRAM=<file> [-DEMULATOR=<command;args>] -DSTDOUT=<mode> [-DEXPECTED_LINES=<hex>,<hex>...]
#         [-DNEWLINE=<hex>] -DWORK_DIR=<folder> -P run_program.cmake
#
# Standard input is at end of file unless the mode says otherwise. The modes:
#   captured     a regular file; its bytes must be EXPECTED_LINES, each followed by NEWLINE; exit status 0.
#   waiting      as captured, but standard input stays open and silent: the program must have written
#                every line and still be waiting for its key half a second later.
#   full         a device on which every write fails for want of space; exit status 0.
#   closed       no standard output at all; exit status 0.
#   broken-pipe  a pipe whose reader has gone before the program starts; exit status 0.
#   size-limit   a file that the process is not allowed to grow; exit status 0.
# All but captured need a POSIX shell and devices. Exit status 90 means the shell could not set the mode up.
cmake_minimum_required(VERSION 3.25)

set(command ${EMULATOR})
list(APPEND command "${PROGRAM}")

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(stdout_file "${WORK_DIR}/stdout")
if(CMAKE_HOST_WIN32)
  set(no_input NUL)
else()
  set(no_input /dev/null)
endif()
set(expected_status 0)
string(REPLACE "," ";" lines "${EXPECTED_LINES}")
set(expected "")
foreach(line IN LISTS lines)
  string(APPEND expected "${line}${NEWLINE}")
endforeach()
string(TOLOWER "${expected}" expected)
string(LENGTH "${expected}" expected_length)
math(EXPR expected_bytes "${expected_length} / 2")

if(STDOUT STREQUAL "captured")
  execute_process(COMMAND ${command} INPUT_FILE ${no_input} OUTPUT_FILE ${stdout_file}
    RESULT_VARIABLE status)
elseif(STDOUT STREQUAL "waiting")
  # The program's standard input is a FIFO that the shell holds open for writing, so no end of file comes.
  # Once the program has written as many bytes as it should (within a minute, which leaves room for a slow
  # start under an emulator or valgrind), it must still be running half a second later: then it is ended,
  # with everything it started (`timeout` signals its whole process group), and the status is 124.
  execute_process(COMMAND sh -c [[
    fifo=$1 out=$2 bytes=$3; shift 3
    mkfifo "$fifo" || exit 90
    exec 3<>"$fifo"
    : >"$out"
    timeout 60 "$@" <&3 3<&- >"$out" &
    run=$!
    while [ "$(wc -c <"$out")" -lt "$bytes" ] && kill -0 "$run" 2>/dev/null; do sleep 0.1; done
    sleep 0.5
    if kill -0 "$run" 2>/dev/null; then
      kill "$run"
      wait "$run"
      exit 124
    fi
    wait "$run"
  ]] sh "${WORK_DIR}/stdin" ${stdout_file} ${expected_bytes} ${command} RESULT_VARIABLE status)
  set(expected_status 124)
elseif(STDOUT STREQUAL "full")
  execute_process(COMMAND ${command} INPUT_FILE ${no_input} OUTPUT_FILE /dev/full RESULT_VARIABLE status)
elseif(STDOUT STREQUAL "closed")
  execute_process(COMMAND sh -c [[exec "$@" </dev/null >&-]] sh ${command} RESULT_VARIABLE status)
elseif(STDOUT STREQUAL "broken-pipe")
  execute_process(COMMAND sh -c [[
    fifo=$1; shift
    mkfifo "$fifo" || exit 90
    exec 3<>"$fifo"  # one end open for reading and writing, so the next open does not block
    exec 4>"$fifo"   # the write end that becomes the program's standard output
    exec 3<&-        # the only reader goes: from now on every write meets a broken pipe
    exec "$@" </dev/null >&4 4>&-
  ]] sh "${WORK_DIR}/pipe" ${command} RESULT_VARIABLE status)
elseif(STDOUT STREQUAL "size-limit")
  execute_process(COMMAND sh -c [[
    out=$1; shift
    ulimit -f 0 || exit 90
    exec "$@" </dev/null >"$out"
  ]] sh ${stdout_file} ${command} RESULT_VARIABLE status)
else()
  message(FATAL_ERROR "unknown STDOUT mode '${STDOUT}'")
endif()

if(NOT status STREQUAL expected_status)
  message(FATAL_ERROR "exit status ${status}, expected ${expected_status}")
endif()

if(STDOUT MATCHES "^(captured|waiting)$")
  file(READ ${stdout_file} actual HEX)
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "standard output differs, as hex bytes:\n"
      "expected: ${expected}\n"
      "actual:   ${actual}")
  endif()
endif()
