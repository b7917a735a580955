# Passes when check_linked.cmake, given the table without its line for LEAVE_OUT, fails and names it.
#
#   cmake -DTABLE=linked.txt -DKIND=... -DOBJDUMP=... -DOWN=... -DLEAVE_OUT=libstdc++.a -DWORK_DIR=DIR
#         -P check_linked_unlisted.cmake PROGRAM MAP [PROGRAM MAP]...

file(STRINGS "${TABLE}" rows)
set(kept "")
foreach(row IN LISTS rows)
  string(FIND "${row}" " ${LEAVE_OUT} " at)
  if(NOT (row MATCHES "^${KIND} " AND at GREATER -1))
    string(APPEND kept "${row}\n")
  endif()
endforeach()
file(WRITE "${WORK_DIR}/linked.txt" "${kept}")

set(links "")
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(index RANGE ${last})
  if(after_script)
    list(APPEND links "${CMAKE_ARGV${index}}")
  elseif(CMAKE_ARGV${index} STREQUAL "-P")
    set(next_is_script TRUE)
  elseif(next_is_script)
    set(after_script TRUE)
  endif()
endforeach()
execute_process(
  COMMAND "${CMAKE_COMMAND}" "-DTABLE=${WORK_DIR}/linked.txt" "-DKIND=${KIND}" "-DOBJDUMP=${OBJDUMP}"
    "-DOWN=${OWN}" -P "${CMAKE_CURRENT_LIST_DIR}/check_linked.cmake" ${links}
  RESULT_VARIABLE failed ERROR_VARIABLE said)
string(FIND "${said}" "  ${LEAVE_OUT} (" named)
if(NOT failed OR named EQUAL -1)
  message(FATAL_ERROR "The check passed, or did not name ${LEAVE_OUT}, with a table that lacks it:\n${said}")
endif()
