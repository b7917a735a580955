# Finding the tools that configuring and packaging run: a missing one stops the configure with one line that
# names it and the Debian package that brings it, as tools/require.sh does for the scripts.

# memento_require_program(<var> <name> PACKAGE <package> [FOR <what it does>] [NAMES <other name>...]
#   [PATHS <folder>...])
# Sets the cache variable <var> to the path of the program <name>, or of the first of the other NAMES that is
# found, looked for on PATH and then in the PATHS folders; or stops with
# "<name> not found, which <what it does> (apt-get install <package>)" when there is none.
function(memento_require_program var name)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "PACKAGE;FOR" "NAMES;PATHS")
  set(paths "")
  if(arg_PATHS)
    set(paths PATHS ${arg_PATHS})
  endif()
  find_program(${var} NAMES ${name} ${arg_NAMES} ${paths})
  if(NOT ${var})
    set(what "")
    if(arg_FOR)
      set(what ", which ${arg_FOR}")
    endif()
    message(FATAL_ERROR "${name} not found${what} (apt-get install ${arg_PACKAGE})")
  endif()
endfunction()

# memento_left_out(<part> <what it needs>)
# Says in one line that <part> is left out for want of <what it needs>; under MEMENTO_DEVELOPER, stops the
# configure with those words. On Windows, where no apt-get installs Debian's packages, it says where the
# developer tooling runs instead.
function(memento_left_out part needs)
  if(CMAKE_HOST_WIN32 AND needs MATCHES " \\(apt-get install [^)]*\\)")
    string(REPLACE "${CMAKE_MATCH_0}" "" needs "${needs}")
    string(APPEND needs ", which the developer tooling finds on Debian (on Windows, in WSL's Debian); the programs need none of it")
  endif()
  if(MEMENTO_DEVELOPER)
    message(FATAL_ERROR "${part} need ${needs}")
  endif()
  message(STATUS "${part} left out: they need ${needs}")
endfunction()
