# The one declaration of each program, made in its own folder: its name, what it shows, its manual page and
# its whole output. Packaging, the end-to-end and package tests and the Windows resources all read the
# programs from here, and the documents' check reads them from the file that memento_write_programs_json()
# (doc/tests/ProgramsJson.cmake) writes. The tooling adds the tests in each program's tests/.

# memento_program(<target> DESCRIPTION <one line> SUMMARY <one line> MANUAL <file.1.in> OUTPUT <file>)
# Declares the program that the executable <target> builds, under that name, in the folder of its name:
#   DESCRIPTION   what it shows, as a sentence (the Windows version block's FileDescription)
#   SUMMARY       the same as the manual page's NAME line words it, after "<target> \-"
#   MANUAL        its manual page's template, relative to the calling folder; it is installed, filled in
#   OUTPUT        the file, relative to the calling folder, that holds every line a whole run writes, in
#                 order, each as hex bytes without its newline, one a line; a # begins a comment. The
#                 end-to-end and package tests hold the built program to them, and debian/tests reads the
#                 file itself
# Programs are kept in the order they are declared, each with its folder.
function(memento_program target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DESCRIPTION;SUMMARY;MANUAL;OUTPUT" "")
  foreach(field IN ITEMS DESCRIPTION SUMMARY MANUAL OUTPUT)
    if(NOT arg_${field})
      message(FATAL_ERROR "memento_program(${target}): no ${field}")
    endif()
  endforeach()
  get_filename_component(folder "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
  if(NOT folder STREQUAL target)
    message(FATAL_ERROR "memento_program(${target}) is declared in the folder ${folder}: a program's folder bears its name")
  endif()
  set(output ${CMAKE_CURRENT_SOURCE_DIR}/${arg_OUTPUT})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${output})
  file(STRINGS ${output} entries ENCODING UTF-8)
  set(lines "")
  foreach(entry IN LISTS entries)
    string(REGEX REPLACE "#.*$" "" line "${entry}")
    string(STRIP "${line}" line)
    if(line STREQUAL "")
      continue()
    endif()
    if(NOT line MATCHES "^([0-9A-Fa-f][0-9A-Fa-f])+$")
      message(FATAL_ERROR "memento_program(${target}): ${arg_OUTPUT} holds a line that is not hex bytes: ${entry}")
    endif()
    list(APPEND lines ${line})
  endforeach()
  if(NOT lines)
    message(FATAL_ERROR "memento_program(${target}): ${arg_OUTPUT} holds no line")
  endif()
  set_property(GLOBAL APPEND PROPERTY memento_programs ${target})
  set_property(GLOBAL PROPERTY memento_program_dir_${target} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL PROPERTY memento_program_description_${target} "${arg_DESCRIPTION}")
  set_property(GLOBAL PROPERTY memento_program_summary_${target} "${arg_SUMMARY}")
  set_property(GLOBAL PROPERTY memento_program_manual_${target} ${CMAKE_CURRENT_SOURCE_DIR}/${arg_MANUAL})
  set_property(GLOBAL PROPERTY memento_expected_lines_${target} ${lines})
  memento_add_program_resources(${target} DESCRIPTION "${arg_DESCRIPTION}")
endfunction()
