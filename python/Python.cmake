# The Python that runs the project's text handling (python/memento): Debian's own python3, whose modules
# Debian's python3-* packages install, found before any other python3 on PATH.

include_guard(GLOBAL)

find_program(MEMENTO_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)

# memento_python_missing(<var> <module>:<package>...)
# Sets <var> to "" when Debian's python3 is there and imports every <module>, or else to the words that name
# what to install: "python3 with <module> (apt-get install <package>...)".
function(memento_python_missing var)
  set(modules "")
  set(packages "")
  foreach(entry IN LISTS ARGN)
    string(REGEX REPLACE ":.*" "" module "${entry}")
    string(REGEX REPLACE ".*:" "" package "${entry}")
    set(status 1)
    if(MEMENTO_PYTHON)
      execute_process(COMMAND ${MEMENTO_PYTHON} -B -c "import ${module}"
        RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
    endif()
    if(NOT status EQUAL 0)
      list(APPEND modules ${module})
      list(APPEND packages ${package})
    endif()
  endforeach()
  if(NOT MEMENTO_PYTHON)
    list(PREPEND packages python3)
  endif()
  set(words "")
  if(packages)
    list(JOIN modules ", " modules)
    list(JOIN packages " " packages)
    set(words "python3 with ${modules} (apt-get install ${packages})")
  endif()
  set(${var} "${words}" PARENT_SCOPE)
endfunction()

# memento_require_python_module(<module> PACKAGE <package>)
# Stops the configure with "python3 with <module> (apt-get install <package>)" unless Debian's python3
# imports <module>.
function(memento_require_python_module module)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PACKAGE" "")
  memento_python_missing(missing ${module}:${arg_PACKAGE})
  if(missing)
    message(FATAL_ERROR "${missing} not found")
  endif()
endfunction()

# MEMENTO_PYTHON_RUN: the command line that runs one of the project's Python modules, `memento.NAME`, as
# ${MEMENTO_PYTHON_RUN} -m memento.NAME ARGS... It writes no bytecode into the sources. Where a builder shifts
# the clock with libfaketime, its faked monotonic clock can give Python's unittest a time that Python cannot
# hold (OverflowError in time.perf_counter): libfaketime is asked to leave monotonic clocks alone for it.
set(MEMENTO_PYTHON_RUN ${CMAKE_COMMAND} -E env "PYTHONPATH=${PROJECT_SOURCE_DIR}/python"
  PYTHONDONTWRITEBYTECODE=1 FAKETIME_DONT_FAKE_MONOTONIC=1 ${MEMENTO_PYTHON} -B)
