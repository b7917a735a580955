# The warning set every target of this project compiles with, as an INTERFACE target to link privately.

option(MEMENTO_WERROR "Treat compiler warnings as errors" OFF)

add_library(memento_warnings INTERFACE)

if(MSVC)
  target_compile_options(memento_warnings INTERFACE
    /W4          # the highest level that stays free of system-header noise
    /permissive- # standard conformance, as GCC and Clang give by default
    /utf-8       # sources are UTF-8 whatever the machine's code page
    $<$<BOOL:${MEMENTO_WERROR}>:/WX>)
else()
  target_compile_options(memento_warnings INTERFACE
    -Wall        # the common set of likely mistakes
    -Wextra      # unused parameters, signed/unsigned comparisons and more
    -Wpedantic   # anything outside ISO C++17
    -Wconversion # implicit conversions that can change a value
    -Wshadow     # a name that hides another, such as a parameter hiding a field
    $<$<BOOL:${MEMENTO_WERROR}>:-Werror>)
endif()

# The compilers run in one locale whatever the builder's: a translated compiler (gcc-12-locales, under a
# LANGUAGE or locale that it speaks) writes its own words into the debugging data (`<built-in>` is
# `<eingebaut>` in German), which changes the programs' build ids. C.UTF-8, not C, keeps file names with
# Chinese characters whole; LANGUAGE goes, as gettext reads it in any locale but C. A launcher that the
# builder gives (ccache, say) still runs, after this one.
foreach(language IN ITEMS C CXX)
  set(CMAKE_${language}_COMPILER_LAUNCHER
    ${CMAKE_COMMAND} -E env --unset=LANGUAGE LC_ALL=C.UTF-8 ${CMAKE_${language}_COMPILER_LAUNCHER})
endforeach()
