# The programs' declarations (memento_program, cmake/Programs.cmake) as JSON, for the checks that read them
# outside CMake.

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
# outside CMake (the documents' check and tools/check-fresh-debian.sh, through doc/tests/programs.py):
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
