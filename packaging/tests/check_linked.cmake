# Fails, naming each, on a file of others that a program links in or loads and that no line of the table
# (packaging/linked.txt) names for the kind of package: what the map records the linker took (object files
# and archives' members), and the libraries the program imports (objdump -p: NEEDED, DLL Name). Files are
# matched by name alone; the build's own (relative paths in the map, or under OWN) are left out.
#
#   cmake -DTABLE=linked.txt -DKIND=tar.gz -DOBJDUMP=objdump -DOWN=BUILD_DIR [-DLEAVE_OUT=NAME]
#         -P check_linked.cmake PROGRAM MAP [PROGRAM MAP]...
#
# LEAVE_OUT reads the table without the line that names NAME, to show that the check then fails.

# The table's names of the kind, as one regular expression: * stands for any characters.
file(STRINGS "${TABLE}" rows REGEX "^${KIND} ")
set(names "")
foreach(row IN LISTS rows)
  string(FIND "${row}" " ${LEAVE_OUT} " left_out)
  if(DEFINED LEAVE_OUT AND left_out GREATER -1)
    continue()
  endif()
  string(REGEX REPLACE "^[^ ]+ +([^|]*[^ |]) *\\|.*$" "\\1" files "${row}")
  string(REPLACE "." "\\." files "${files}")
  string(REPLACE "+" "\\+" files "${files}")
  string(REPLACE "*" ".*" files "${files}")
  string(REGEX REPLACE " +" ";" files "${files}")
  list(APPEND names ${files})
endforeach()
list(JOIN names "|" names)
set(covered "^(${names})$")

# The arguments after the script's path: programs and their maps, in pairs.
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

set(uncovered "")
while(links)
  list(POP_FRONT links program map)
  get_filename_component(program_name "${program}" NAME)
  # LOAD lines name the files read, member lines "/path/lib.a(member.o)" the archives' members taken.
  file(STRINGS "${map}" lines REGEX "^LOAD /.*\\.o(bj)?$|^/[^ ()]+\\.a\\(")
  if(NOT lines)
    message(FATAL_ERROR "${map} names no system file that the linker took for ${program_name}: is it a GNU ld map?")
  endif()
  set(linked "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^LOAD |\\(.*$" "" path "${line}")
    cmake_path(IS_PREFIX OWN "${path}" NORMALIZE own)
    if(NOT own)
      list(APPEND linked "${path}")
    endif()
  endforeach()
  execute_process(COMMAND "${OBJDUMP}" -p "${program}" OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "(NEEDED|DLL Name:) +[^ \n]+" imports "${headers}")
  list(TRANSFORM imports REPLACE "^(NEEDED|DLL Name:) +" "")
  list(APPEND linked ${imports})
  list(REMOVE_DUPLICATES linked)
  foreach(path IN LISTS linked)
    get_filename_component(name "${path}" NAME)
    if(NOT name MATCHES "${covered}")
      list(APPEND uncovered "  ${name} (${path}), in ${program_name}")
    endif()
  endforeach()
endwhile()
if(uncovered)
  list(JOIN uncovered "\n" uncovered)
  message(FATAL_ERROR "No line of ${TABLE} for the ${KIND} names these files of others that its programs "
    "hold or load; add each, with the notices that cover it:\n${uncovered}")
endif()
