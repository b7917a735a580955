# The one declaration of each program, made in its own folder: its name, what it shows, its manual page and
# its whole output. Packaging, the end-to-end and package tests and the Windows resources all read the
# programs from here, and the documents' check reads them from the file that memento_write_programs_json()
# writes. The tooling adds the tests in each program's tests/.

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

# memento_json_string(<out-var> <text>)
# Sets <out-var> to <text> as a JSON string, in its quotes, that file(GENERATE) writes as it is: a "$<" in
# <text> is written by a generator expression of its own.
function(memento_json_string out text)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  string(REPLACE "\n" "\\n" text "${text}")
  string(REPLACE "\t" "\\t" text "${text}")
  string(REPLACE "$<" "$<1:$><" text "${text}")
  set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

# memento_write_programs_json(<file>)
# Writes <file>, when the build is generated, from every declared program, for what reads the declarations
# outside CMake (the documents' check, through python/memento/programs.py):
#   {"project": {"name": ..., "version": ...},
#    "programs": [{"name": ..., "description": ..., "summary": ..., "manual": <its manual page's template>,
#                  "file": <its built file, relative to the folder of <file>>, "output_lines": [<hex>, ...],
#                  "version_block": {<name>: <value>, ...}}, ...]}
# in the order they are declared. Call it after the last memento_program().
function(memento_write_programs_json file)
  memento_json_string(name "${PROJECT_NAME}")
  memento_json_string(version "${PROJECT_VERSION}")
  string(JSON json SET "{}" project "{\"name\": ${name}, \"version\": ${version}}")
  string(JSON json SET "${json}" programs "[]")
  get_filename_component(top "${file}" DIRECTORY)
  get_property(multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
  get_property(programs GLOBAL PROPERTY memento_programs)
  foreach(program IN LISTS programs)
    get_property(description GLOBAL PROPERTY memento_program_description_${program})
    get_property(summary GLOBAL PROPERTY memento_program_summary_${program})
    get_property(manual GLOBAL PROPERTY memento_program_manual_${program})
    get_property(lines GLOBAL PROPERTY memento_expected_lines_${program})
    # The built file's folder is known now, and its name, under the configuration's folder of a
    # multi-configuration generator, when the build is generated.
    get_target_property(folder ${program} BINARY_DIR)
    file(RELATIVE_PATH folder "${top}" "${folder}")
    memento_json_string(built "${folder}/")
    set(name "$<$<BOOL:${multi_config}>:$<CONFIG>/>$<TARGET_FILE_NAME:${program}>")
    string(REGEX REPLACE "\"$" "${name}\"" built "${built}")
    set(entry "{}")
    set(name ${program})
    foreach(field IN ITEMS name description summary manual)
      memento_json_string(value "${${field}}")
      string(JSON entry SET "${entry}" ${field} "${value}")
    endforeach()
    string(JSON entry SET "${entry}" file "${built}")
    list(JOIN lines "\", \"" lines)
    string(JSON entry SET "${entry}" output_lines "[\"${lines}\"]")
    # The string values of its Windows version block, by their names in the block, and its FILEVERSION's
    # numbers ("1,3,0,0").
    memento_version_block_values(${program} "${description}")
    set(keys FileDescription FileVersion InternalName LegalCopyright OriginalFilename ProductName
      ProductVersion FILEVERSION)
    set(variables MEMENTO_RC_DESCRIPTION PROJECT_VERSION MEMENTO_RC_NAME MEMENTO_COPYRIGHT MEMENTO_RC_FILENAME
      PROJECT_NAME PROJECT_VERSION MEMENTO_RC_VERSION_NUMBERS)
    string(JSON entry SET "${entry}" version_block "{}")
    foreach(key variable IN ZIP_LISTS keys variables)
      memento_json_string(value "${${variable}}")
      string(JSON entry SET "${entry}" version_block ${key} "${value}")
    endforeach()
    string(JSON count LENGTH "${json}" programs)
    string(JSON json SET "${json}" programs ${count} "${entry}")
  endforeach()
  file(GENERATE OUTPUT ${file} CONTENT "${json}\n")
endfunction()
