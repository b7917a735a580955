# Lists the build's linked files against a licence table that lacks some of their source packages, and
# passes when the listing still succeeds with a warning that names each such package and the line to add,
# the notices still carry its copyright file, its component's licence is NOASSERTION, and the release's
# check (tools/check-licences.sh) refuses the result, with the same words.
#
#   cmake -DLINKS=... -DOWN=... -DOBJDUMP=... -DDPKG_QUERY=... -DCOMMON_LICENSES=... -DPACKAGE=...
#         -DSCRIPT=<third_party.cmake> -DTABLE=<licence table> -DREFUSE=<check-licences.sh> -DWORK_DIR=<folder>
#         -P check_unlisted_licence.cmake
#
# The first six are given to SCRIPT as the build gives them, LINKS and OWN as CMake lists.
cmake_minimum_required(VERSION 3.25)

# require_text(<text> <part> <fault>...): stops with <fault> unless <text> holds <part>.
function(require_text text part)
  string(FIND "${text}" "${part}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR ${ARGN})
  endif()
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/third-party")
set(out "${WORK_DIR}/third-party")
execute_process(COMMAND ${CMAKE_COMMAND} "-DLINKS=${LINKS}" "-DOWN=${OWN}" "-DOBJDUMP=${OBJDUMP}"
    "-DDPKG_QUERY=${DPKG_QUERY}" "-DCOMMON_LICENSES=${COMMON_LICENSES}" "-DPACKAGE=${PACKAGE}" "-DTABLE=${TABLE}" "-DNOTICES=${out}/notices.txt"
    "-DCOMPONENTS=${out}/components.json" "-DUNLISTED=${out}/unlisted.txt" -P ${SCRIPT}
  OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "listing against a table without the C++ runtime's row failed (${status}):\n${log}")
endif()
if(NOT log MATCHES "CMake Warning")
  message(FATAL_ERROR "listing against a table without the C++ runtime's row gave no warning:\n${log}")
endif()

file(READ "${out}/unlisted.txt" unlisted)
file(READ "${out}/notices.txt" notices)
file(READ "${out}/components.json" components)
# Each unlisted package: the line to add, its copyright in the notices, its component without a licence.
string(REGEX MATCHALL "the Debian package [^ ]+ \\(source package [^ ]+ [^)]+\\)" named "${unlisted}")
if(NOT named)
  message(FATAL_ERROR "the warning names no unlisted package:\n${unlisted}")
endif()
foreach(entry IN LISTS named)
  string(REGEX MATCH "package ([^ :]+)(:[^ ]+)? \\(source package ([^ ]+) ([^)]+)\\)" _ "${entry}")
  set(package ${CMAKE_MATCH_1})
  set(source ${CMAKE_MATCH_3})
  set(version ${CMAKE_MATCH_4})
  if(source STREQUAL "glibc")
    message(FATAL_ERROR "glibc, which the table lists, is named as unlisted:\n${unlisted}")
  endif()
  require_text("${unlisted}" "add the line `${source} | SPDX licence expression | common licences`"
    "the warning gives no line to add for ${source}:\n${unlisted}")
  require_text("${log}" "${package}" "the build's warning does not name ${package}:\n${log}")
  file(REAL_PATH "/usr/share/doc/${package}/copyright" copyright)
  # A copyright text is given once, under the names of all the files that hold it.
  string(FIND "${notices}" "\n======== ${source} ${version}: " at)
  set(heading "")
  if(NOT at EQUAL -1)
    string(SUBSTRING "${notices}" ${at} 1000 heading)
    string(REGEX REPLACE "^\n([^\n]*)\n.*" "\\1" heading "${heading}")
  endif()
  require_text("${heading}" "${copyright}" "the notices do not carry ${package}'s copyright file")
  require_text("${notices}" "* ${source} ${version}, licence NOASSERTION\n"
    "the notices do not give ${source} the licence NOASSERTION")
endforeach()
string(JSON count LENGTH "${components}")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON name GET "${components}" ${i} name)
  string(JSON licence GET "${components}" ${i} licence)
  string(FIND "${unlisted}" "(source package ${name} " at)
  if(name STREQUAL "glibc")
    if(NOT licence STREQUAL "LGPL-2.1-or-later")
      message(FATAL_ERROR "glibc's licence from the table is '${licence}'")
    endif()
  elseif(at EQUAL -1 OR NOT licence STREQUAL "NOASSERTION")
    message(FATAL_ERROR "the component ${name} has the licence '${licence}'; unlisted:\n${unlisted}")
  endif()
endforeach()

# A release refuses it, with the warning's words.
execute_process(COMMAND bash ${REFUSE} "${WORK_DIR}" OUTPUT_VARIABLE refusal ERROR_VARIABLE refusal
  RESULT_VARIABLE status)
if(status EQUAL 0)
  message(FATAL_ERROR "${REFUSE} accepted a build whose licence table lacks a row:\n${refusal}")
endif()
require_text("${refusal}" "${unlisted}" "${REFUSE} does not give the build's words:\n${refusal}")
# and accepts a build whose table lists everything, whose list is empty.
file(WRITE "${out}/unlisted.txt" "")
execute_process(COMMAND bash ${REFUSE} "${WORK_DIR}" OUTPUT_VARIABLE refusal ERROR_VARIABLE refusal
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${REFUSE} refused a build with nothing unlisted:\n${refusal}")
endif()
message(STATUS "unlisted, warned and refused:\n${unlisted}")
