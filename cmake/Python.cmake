# The Python that runs the project's text handling (python/memento): Debian's own python3, whose modules
# Debian's python3-* packages install, found before any other python3 on PATH.

include_guard(GLOBAL)

# memento_require_python_module(<module> PACKAGE <package>)
# Stops the configure with "<module> not found (apt-get install <package>)" unless Debian's python3
# imports <module>.
function(memento_require_python_module module)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PACKAGE" "")
  execute_process(COMMAND ${MEMENTO_PYTHON} -B -c "import ${module}"
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the Python module ${module} not found (apt-get install ${arg_PACKAGE})")
  endif()
endfunction()

if(NOT MEMENTO_PYTHON)
  find_program(MEMENTO_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
endif()
memento_require_program(MEMENTO_PYTHON python3 PACKAGE python3 FOR "runs the documents' check, the notices and the bills")

# MEMENTO_PYTHON_RUN: the command line that runs one of the project's Python modules, `memento.NAME`, as
# ${MEMENTO_PYTHON_RUN} -m memento.NAME ARGS... It writes no bytecode into the sources. Where a builder shifts
# the clock with libfaketime, its faked monotonic clock can give Python's unittest a time that Python cannot
# hold (OverflowError in time.perf_counter): libfaketime is asked to leave monotonic clocks alone for it.
set(MEMENTO_PYTHON_RUN ${CMAKE_COMMAND} -E env "PYTHONPATH=${PROJECT_SOURCE_DIR}/python"
  PYTHONDONTWRITEBYTECODE=1 FAKETIME_DONT_FAKE_MONOTONIC=1 ${MEMENTO_PYTHON} -B)
