# Makes one release package and checks it as a user would meet it: unpacked into a fresh folder it holds
# exactly the expected files, and each program in it runs from there with every byte of its output as
# expected and carries no symbol table.
#
#   cmake -DCPACK=<cpack> -DBUILD_DIR=<build> -DGENERATOR=<TGZ|DEB|ZIP> -DWORK_DIR=<folder>
#         -DFILES=<path>,<path>... -DEXPECTED_<program>=<hex>,<hex>... [-DEMULATOR=<command,args>]
#         -DNEWLINE=<hex> -DOBJDUMP=<objdump> -DRUN_PROGRAM=<run_program.cmake>
#         [-DDEB_FIELDS=<Field>=<value>,...] -P check_package.cmake
#
# FILES are the paths, relative to the unpacked package, of every file it must hold and of nothing else. A
# file whose name without its suffix has EXPECTED_<name> is a program; its output must be those lines.
# DEB_FIELDS are control fields that a .deb must carry with those values; `Depends` must be absent.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK_DIR}")
set(package_dir "${WORK_DIR}/package")
set(unpacked "${WORK_DIR}/unpacked")
file(MAKE_DIRECTORY "${unpacked}")

execute_process(COMMAND ${CPACK} -G ${GENERATOR} -B ${package_dir}
  WORKING_DIRECTORY ${BUILD_DIR} OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack -G ${GENERATOR} failed:\n${log}")
endif()
file(GLOB packages LIST_DIRECTORIES false "${package_dir}/*.deb" "${package_dir}/*.tar.gz" "${package_dir}/*.zip")
list(LENGTH packages count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one package in ${package_dir}, found: ${packages}")
endif()
message(STATUS "package: ${packages}")

if(GENERATOR STREQUAL "DEB")
  execute_process(COMMAND dpkg-deb -x ${packages} ${unpacked} COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "," ";" fields "${DEB_FIELDS}")
  foreach(field IN LISTS fields)
    string(REGEX REPLACE "=.*" "" name "${field}")
    string(REGEX REPLACE "^[^=]*=" "" expected "${field}")
    execute_process(COMMAND dpkg-deb -f ${packages} ${name} OUTPUT_VARIABLE actual
      OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT actual STREQUAL expected)
      message(FATAL_ERROR "control field ${name} is '${actual}', expected '${expected}'")
    endif()
  endforeach()
  execute_process(COMMAND dpkg-deb -f ${packages} Depends OUTPUT_VARIABLE depends
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  if(depends)
    message(FATAL_ERROR "the package depends on other packages: ${depends}")
  endif()
else()
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${packages} WORKING_DIRECTORY ${unpacked}
    COMMAND_ERROR_IS_FATAL ANY)
endif()

string(REPLACE "," ";" expected_files "${FILES}")
list(SORT expected_files)
file(GLOB_RECURSE actual_files LIST_DIRECTORIES false RELATIVE ${unpacked} "${unpacked}/*")
list(SORT actual_files)
if(NOT actual_files STREQUAL expected_files)
  message(FATAL_ERROR "the package holds other files than expected:\n"
    "expected: ${expected_files}\n"
    "actual:   ${actual_files}")
endif()

set(programs_run 0)
foreach(file IN LISTS expected_files)
  get_filename_component(name ${file} NAME_WE)
  if(NOT DEFINED EXPECTED_${name})
    continue()
  endif()
  math(EXPR programs_run "${programs_run} + 1")
  execute_process(COMMAND ${CMAKE_COMMAND} "-DPROGRAM=${unpacked}/${file}" "-DEMULATOR=${EMULATOR}"
      -DSTDOUT=captured "-DEXPECTED_LINES=${EXPECTED_${name}}" "-DNEWLINE=${NEWLINE}"
      "-DWORK_DIR=${WORK_DIR}/run/${name}" -P ${RUN_PROGRAM}
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${file} from the package did not give its expected output")
  endif()
  execute_process(COMMAND ${OBJDUMP} -f ${unpacked}/${file} OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
  if(headers MATCHES "HAS_SYMS")
    message(FATAL_ERROR "${file} in the package carries a symbol table:\n${headers}")
  endif()
  message(STATUS "${file}: exact output, no symbol table")
endforeach()
if(programs_run EQUAL 0)
  message(FATAL_ERROR "no program among the expected files: ${expected_files}")
endif()
