# The one time that every date in the packages is, worked out here alone: the newest release's in
# CHANGELOG.md, `## VERSION (YYYY-MM-DD HH:MM UTC)`, the time that debian/changelog signs it at and dpkg dates
# the .deb's files by, so that a checkout, its source archive and a Debian source package, none of which
# needs git, all give the same dates. SOURCE_DATE_EPOCH, when the caller sets it, wins. Sets
# memento_release_version, memento_release_date (YYYY-MM-DD) and memento_release_time (seconds since
# 1970 UTC), each "" when CHANGELOG.md names no release.
#
#   include(packaging/release_time.cmake)      the configure (Packaging.cmake) and cpack
#   cmake -P packaging/release_time.cmake      prints the time, or an empty line (tools/release.sh)
get_filename_component(memento_release_top "${CMAKE_CURRENT_LIST_DIR}" DIRECTORY)
set(memento_release_version "")
set(memento_release_date "")
set(memento_release_time "")
file(STRINGS "${memento_release_top}/CHANGELOG.md" memento_release_heading ENCODING UTF-8 LIMIT_COUNT 1
  REGEX "^## [0-9][0-9A-Za-z.+~-]* \\([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9] UTC\\)")
if(memento_release_heading MATCHES "^## ([^ ]+) \\((([0-9]+)-([0-9]+)-([0-9]+)) ([0-9]+):([0-9]+) UTC")
  set(memento_release_version "${CMAKE_MATCH_1}")
  set(memento_release_date "${CMAKE_MATCH_2}")
  # Days since 1970-01-01 of a date of the Gregorian calendar, counted in years that begin in March, so
  # that the leap day comes last.
  math(EXPR year "${CMAKE_MATCH_3}")
  math(EXPR month "${CMAKE_MATCH_4}")
  math(EXPR day "${CMAKE_MATCH_5}")
  math(EXPR seconds "${CMAKE_MATCH_6} * 3600 + ${CMAKE_MATCH_7} * 60")
  if(month LESS_EQUAL 2)
    math(EXPR year "${year} - 1")
    math(EXPR month "${month} + 9")
  else()
    math(EXPR month "${month} - 3")
  endif()
  math(EXPR era "${year} / 400")
  math(EXPR year_of_era "${year} - ${era} * 400")
  math(EXPR day_of_year "(153 * ${month} + 2) / 5 + ${day} - 1")
  math(EXPR day_of_era "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
  math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
  math(EXPR memento_release_time "${days} * 86400 + ${seconds}")
endif()
if(NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  set(memento_release_time "$ENV{SOURCE_DATE_EPOCH}")
endif()
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${memento_release_time}")
endif()
