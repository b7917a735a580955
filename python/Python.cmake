# The Python that writes the shipped pages (python/memento) and runs the checks written in Python: Debian's
# own python3, whose modules Debian's python3-* packages install, found before any other python3 on PATH.

include_guard(GLOBAL)

find_program(MEMENTO_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)

# memento_python_missing(<var> <module>:<package>...)
# Sets <var> to "" when Debian's python3 is there and imports every <module>, or else to the words that name
# what to install: "python3 with <module>, ... (apt-get install <package>...)".
function(memento_python_missing var)
  set(modules "")
  set(packages "")
  if(NOT MEMENTO_PYTHON)
    set(packages python3)
  endif()
  foreach(entry IN LISTS ARGN)
    string(REPLACE ":" ";" entry "${entry}")
    list(GET entry 0 module)
    list(GET entry 1 package)
    set(status 1)
    # Isolated (-I): a folder of the sources that shares the module's name, or PYTHONPATH, cannot answer.
    if(MEMENTO_PYTHON)
      execute_process(COMMAND ${MEMENTO_PYTHON} -I -B -c "import ${module}"
        RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
    endif()
    if(NOT status EQUAL 0)
      list(APPEND modules ${module})
      list(APPEND packages ${package})
    endif()
  endforeach()
  set(${var} "" PARENT_SCOPE)
  if(packages)
    list(JOIN modules ", " modules)
    list(JOIN packages " " packages)
    set(${var} "python3 with ${modules} (apt-get install ${packages})" PARENT_SCOPE)
  endif()
endfunction()

# memento_require_python_module(<module> PACKAGE <package>)
# Stops the configure with "python3 with <module> (apt-get install <package>) not found" unless Debian's
# python3 imports <module>.
function(memento_require_python_module module)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PACKAGE" "")
  memento_python_missing(missing ${module}:${arg_PACKAGE})
  if(missing)
    message(FATAL_ERROR "${missing} not found")
  endif()
endfunction()

# MEMENTO_PYTHON_RUN: the command line that runs Python with python/ on its path, as
# ${MEMENTO_PYTHON_RUN} -m memento.NAME ARGS... or ${MEMENTO_PYTHON_RUN} SCRIPT ARGS..., writing no bytecode
# into the sources. libfaketime, with which a builder may shift the clock, is asked to leave monotonic clocks
# alone: its faked one can give Python's unittest a time Python cannot hold (OverflowError).
set(MEMENTO_PYTHON_RUN ${CMAKE_COMMAND} -E env "PYTHONPATH=${PROJECT_SOURCE_DIR}/python"
  FAKETIME_DONT_FAKE_MONOTONIC=1 ${MEMENTO_PYTHON} -B)
