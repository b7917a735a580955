# The one declaration of each program, made in its own folder: its name, what it shows, its manual page and
# its whole output. Packaging, the end-to-end and package tests, the benchmark's floors and the Windows
# resources all read the programs from here, and the documents' check and the benchmark read them from the
# file that memento_write_programs_json() writes.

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

# memento_write_programs_json(<file>)
# Writes to <file>, when the build is generated, every declared program as JSON, for what reads the
# declarations outside CMake (the documents' check, bench/startup.sh):
#   {"project": {"name": ..., "version": ...},
#    "programs": [{"name": ..., "description": ..., "summary": ..., "file": <its built file>,
#                  "output_lines": [<hex>, ...], "version_block": <memento_version_block_json>}, ...]}
# in the order they are declared. Call it after the last memento_program().
function(memento_write_programs_json file)
  memento_json_string(project_name "${PROJECT_NAME}")
  memento_json_string(project_version "${PROJECT_VERSION}")
  set(json "{}")
  string(JSON json SET "${json}" project "{}")
  string(JSON json SET "${json}" project name "${project_name}")
  string(JSON json SET "${json}" project version "${project_version}")
  string(JSON json SET "${json}" programs "[]")
  get_property(programs GLOBAL PROPERTY memento_programs)
  set(index 0)
  foreach(program IN LISTS programs)
    get_property(description GLOBAL PROPERTY memento_program_description_${program})
    get_property(summary GLOBAL PROPERTY memento_program_summary_${program})
    get_property(lines GLOBAL PROPERTY memento_expected_lines_${program})
    memento_version_block_json(block ${program} "${description}")
    set(entry "{}")
    set(name ${program})
    foreach(field IN ITEMS name description summary)
      memento_json_string(value "${${field}}")
      string(JSON entry SET "${entry}" ${field} "${value}")
    endforeach()
    string(JSON entry SET "${entry}" file "\"$<TARGET_FILE:${program}>\"")
    set(hex "[]")
    set(at 0)
    foreach(line IN LISTS lines)
      string(JSON hex SET "${hex}" ${at} "\"${line}\"")
      math(EXPR at "${at} + 1")
    endforeach()
    string(JSON entry SET "${entry}" output_lines "${hex}")
    string(JSON entry SET "${entry}" version_block "${block}")
    string(JSON json SET "${json}" programs ${index} "${entry}")
    math(EXPR index "${index} + 1")
  endforeach()
  file(GENERATE OUTPUT ${file} CONTENT "${json}\n")
endfunction()
