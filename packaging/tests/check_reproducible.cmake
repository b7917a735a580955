# Builds the programs a second time, from the same sources with the same settings, in another folder, and
# fails unless every program is byte for byte the one the first build made.
#
#   cmake -DSOURCE_DIR=<src> -DWORK_DIR=<folder> -DGENERATOR=<generator> -DSETTINGS=<-Dvar=value;...>
#         -DPROGRAMS=<first build's program>;... -P check_reproducible.cmake
#
# Each program is built as the target named as its file is, and lies in the folder of that name.
cmake_minimum_required(VERSION 3.25)

# A folder whose name differs from the first build's in length too, so that no path can hide in the bytes.
set(second_build "${WORK_DIR}/a-second-build-of-the-same-sources")
file(REMOVE_RECURSE "${WORK_DIR}")
set(settings ${SETTINGS})
set(programs ${PROGRAMS})

execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${second_build} -G ${GENERATOR}
    -DBUILD_TESTING=OFF ${settings}
  OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "configuring the second build failed:\n${log}")
endif()

set(targets "")
foreach(program IN LISTS programs)
  get_filename_component(name ${program} NAME_WE)
  list(APPEND targets ${name})
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${second_build} --target ${targets}
  OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "building the second time failed:\n${log}")
endif()

foreach(program IN LISTS programs)
  get_filename_component(name ${program} NAME_WE)
  get_filename_component(file ${program} NAME)
  set(again "${second_build}/${name}/${file}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${program} ${again} RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "${file} differs between two builds of the same sources:\n  ${program}\n  ${again}")
  endif()
  message(STATUS "${file}: the same bytes in both builds")
endforeach()
