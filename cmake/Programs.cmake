# The one declaration of each program, made in its own folder: its name, what it shows, its manual page and
# its whole output. Packaging, the end-to-end and package tests, the benchmark's floors and the Windows
# resources all read the programs from here.

# memento_program(<target> DESCRIPTION <one line> SUMMARY <one line> MANUAL <file.1.in> OUTPUT_LINES <hex>...)
# Declares the program that the executable <target> builds, under that name:
#   DESCRIPTION   what it shows, as a sentence (the Windows version block's FileDescription)
#   SUMMARY       the same as the manual page's NAME line words it, after "<target> \-"
#   MANUAL        its manual page's template, relative to the calling folder; it is installed, filled in
#   OUTPUT_LINES  every line a whole run writes, in order, each as hex bytes without its newline; the
#                 end-to-end tests hold the built program to them, and the benchmark's floors write them
# Programs are kept in the order they are declared.
function(memento_program target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DESCRIPTION;SUMMARY;MANUAL" "OUTPUT_LINES")
  foreach(field IN ITEMS DESCRIPTION SUMMARY MANUAL OUTPUT_LINES)
    if(NOT arg_${field})
      message(FATAL_ERROR "memento_program(${target}): no ${field}")
    endif()
  endforeach()
  foreach(line IN LISTS arg_OUTPUT_LINES)
    if(NOT line MATCHES "^([0-9A-Fa-f][0-9A-Fa-f])*$")
      message(FATAL_ERROR "memento_program(${target}): the output line ${line} is not hex bytes")
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY memento_programs ${target})
  set_property(GLOBAL PROPERTY memento_program_description_${target} "${arg_DESCRIPTION}")
  set_property(GLOBAL PROPERTY memento_program_summary_${target} "${arg_SUMMARY}")
  set_property(GLOBAL PROPERTY memento_program_manual_${target} ${CMAKE_CURRENT_SOURCE_DIR}/${arg_MANUAL})
  set_property(GLOBAL PROPERTY memento_expected_lines_${target} ${arg_OUTPUT_LINES})
  memento_add_program_resources(${target} DESCRIPTION "${arg_DESCRIPTION}")
endfunction()
