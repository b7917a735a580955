# Fails unless a Windows program that the Wine runner runs in a server that is running but not booted yet,
# as a run finds one that another run has just started, ends with its output closed. Wine boots a server in
# the first process that it serves, and the services started there hold that process's output open for as
# long as the server lives: the program's caller would wait for the end of its output until stopped.
#
#   cmake -DRUNNER=<wine/run> -P check_wine_unbooted.cmake
#
# The server is started here, in the runner's prefix, so no other run may use that prefix meanwhile.
cmake_minimum_required(VERSION 3.25)

# The server is started as the runner starts one: the runner keeps its prefix, and the folder that Wine
# finds its server by, beside itself, names its server in the second line of the file programs, and keeps
# the monotonic clock real for Wine where libfaketime shifts the clock.
get_filename_component(here "${RUNNER}" DIRECTORY)
file(STRINGS "${here}/programs" programs)
list(GET programs 1 wineserver)
# The server outlives the call, holding what it was given as output: a file, and not a pipe to wait on.
file(MAKE_DIRECTORY "${here}/tmp" "${here}/log")
set(log "${here}/log/unbooted-server")
execute_process(COMMAND ${CMAKE_COMMAND} -E env "WINEPREFIX=${here}/prefix" "TMPDIR=${here}/tmp"
    FAKETIME_DONT_FAKE_MONOTONIC=1 ${wineserver} -p
  RESULT_VARIABLE status OUTPUT_FILE ${log} ERROR_FILE ${log})
file(READ ${log} output)
file(REMOVE ${log})
if(status EQUAL 2)
  message(FATAL_ERROR "a Wine server is running in ${here}/prefix already: stop it with ${RUNNER} --stop")
elseif(NOT status EQUAL 0)
  message(FATAL_ERROR "the Wine server did not start (${status}): ${output}")
endif()

# Wine's own command interpreter, as a program of the prefix: any program would show it.
execute_process(COMMAND ${RUNNER} cmd /c echo ran TIMEOUT 30
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
execute_process(COMMAND ${RUNNER} --stop RESULT_VARIABLE stopped ERROR_VARIABLE stop_errors)
if(status MATCHES "timeout")
  message(FATAL_ERROR "the program's output was still open 30 seconds after it was started: it was the "
    "first process of the server, so Wine booted the server in it, and the services hold its output")
elseif(NOT status EQUAL 0 OR NOT output MATCHES "^ran\r?\n$")
  message(FATAL_ERROR "the program failed (${status}), printing \"${output}\": ${errors}")
elseif(NOT stopped EQUAL 0)
  message(FATAL_ERROR "the Wine server did not stop: ${stop_errors}")
endif()
message(STATUS "a program run in a server that was not booted yet ended, with its output closed")
