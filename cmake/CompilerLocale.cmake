# The developers' builds run the compilers in one locale whatever the builder's: a translated compiler
# (gcc-12-locales, under a LANGUAGE or locale that it speaks) writes its own words into the debugging data
# (`<built-in>` is `<eingebaut>` in German), which changes the programs' build ids, and so the bytes of
# the .deb and of every debug build. C.UTF-8, not C, keeps file names with Chinese characters whole;
# LANGUAGE goes, as gettext reads it in any locale but C. A launcher that the builder gives (ccache, say)
# still runs, after this one. A learner's own build keeps the compiler speaking the learner's language.
if(MEMENTO_DEVELOPER AND CMAKE_HOST_UNIX)
  foreach(language IN ITEMS C CXX)
    set(CMAKE_${language}_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env --unset=LANGUAGE LC_ALL=C.UTF-8 ${CMAKE_${language}_COMPILER_LAUNCHER})
  endforeach()
endif()
