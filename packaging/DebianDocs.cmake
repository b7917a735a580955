# Writes the two documents that Debian asks of every package, from the project's own files: the changelog in
# Debian's format from CHANGELOG.md, and the copyright file in Debian's machine-readable format from LICENSE.
# Each is rewritten only when its text changes, so that what is made from it is not made again.

# memento_debian_changelog(<changelog.md> <out> <package> <maintainer>)
# Turns each `## VERSION (YYYY-MM-DD)` or `## VERSION (YYYY-MM-DD HH:MM UTC)` section of <changelog.md> into
# one entry signed by <maintainer> at that time (midnight UTC without one), with
# its `- ` items as `* ` items. Sets MEMENTO_CHANGELOG_VERSION and MEMENTO_CHANGELOG_DATE (YYYY-MM-DD) to
# the newest entry's version and date.
function(memento_debian_changelog markdown out package maintainer)
  file(STRINGS ${markdown} lines ENCODING UTF-8)
  set(text "")
  set(version "")
  set(newest "")
  foreach(line IN LISTS lines)
    set(two "[0-9][0-9]")
    if(line MATCHES "^## ([0-9][0-9A-Za-z.+~-]*) \\((${two}${two})-(${two})-(${two})( (${two}):(${two}) UTC)?\\)$")
      if(version)
        string(APPEND text "\n -- ${maintainer}  ${date}\n\n")
      endif()
      set(version ${CMAKE_MATCH_1})
      if(NOT newest)
        set(newest ${version})
        set(newest_date ${CMAKE_MATCH_2}-${CMAKE_MATCH_3}-${CMAKE_MATCH_4})
      endif()
      set(time "00:00")
      if(CMAKE_MATCH_5)
        set(time "${CMAKE_MATCH_6}:${CMAKE_MATCH_7}")
      endif()
      memento_rfc2822_date(date ${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4} ${time})
      string(APPEND text "${package} (${version}) unstable; urgency=medium\n\n")
    elseif(version AND line MATCHES "^- (.+)$")
      string(APPEND text "  * ${CMAKE_MATCH_1}\n")
    elseif(version AND line MATCHES "^  ([^ ].*)$")
      string(APPEND text "    ${CMAKE_MATCH_1}\n")
    elseif(version AND line MATCHES "[^ ]")
      message(FATAL_ERROR "${markdown}: a release's section holds only `- ` items and their indented lines: '${line}'")
    endif()
  endforeach()
  if(NOT version)
    message(FATAL_ERROR "${markdown} names no release (`## VERSION (YYYY-MM-DD)`)")
  endif()
  string(APPEND text "\n -- ${maintainer}  ${date}\n")
  memento_write_if_changed(${out} "${text}")
  set(MEMENTO_CHANGELOG_VERSION ${newest} PARENT_SCOPE)
  set(MEMENTO_CHANGELOG_DATE ${newest_date} PARENT_SCOPE)
endfunction()

# memento_rfc2822_date(<var> <year> <month> <day> <HH:MM>)
# Sets <var> to that time, UTC, in the form a Debian changelog signs with: "Mon, 21 Dec 2026 10:00:00 +0000".
function(memento_rfc2822_date var year month day time)
  # The weekday by Sakamoto's method, 0 for Sunday.
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR m "${month} - 1")  # months and days written with a leading zero are still decimal
  math(EXPR d "${day} + 0")
  list(GET offsets ${m} offset)
  set(y ${year})
  if(m LESS 2)
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${d}) % 7")
  set(weekdays Sun Mon Tue Wed Thu Fri Sat)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET weekdays ${weekday} weekday_name)
  list(GET months ${m} month_name)
  set(${var} "${weekday_name}, ${d} ${month_name} ${year} ${time}:00 +0000" PARENT_SCOPE)
endfunction()

# memento_debian_copyright(<license> <out> <package>)
# Writes the copyright file for an MIT-licensed <license>: its copyright line, and its text as Expat's.
function(memento_debian_copyright license out package)
  file(READ ${license} text)
  if(NOT text MATCHES "^MIT License\n+Copyright \\(c\\) ([^\n]+)\n+(.+[^\n])\n*$")
    message(FATAL_ERROR "${license} is not the MIT licence with one copyright line")
  endif()
  set(holders "${CMAKE_MATCH_1}")
  # A paragraph break is a line of one full stop; every line of the text starts with a space.
  string(REPLACE "\n\n" "\n.\n" body "${CMAKE_MATCH_2}")
  string(REPLACE "\n" "\n " body " ${body}")
  memento_write_if_changed(${out} "\
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${package}

Files: *
Copyright: ${holders}
License: Expat
${body}
")
endfunction()

# memento_write_if_changed(<file> <text>)
function(memento_write_if_changed file text)
  file(WRITE ${file}.new "${text}")
  file(COPY_FILE ${file}.new ${file} ONLY_IF_DIFFERENT)
  file(REMOVE ${file}.new)
endfunction()
