# Prints the project's version as the top CMakeLists.txt declares it, in project(memento-demos VERSION ...),
# for the release scripts, which name the packages by it; fails when that call is not found.
#
#   cmake -P tools/project_version.cmake
cmake_minimum_required(VERSION 3.25)
file(READ "${CMAKE_CURRENT_LIST_DIR}/../CMakeLists.txt" text)
set(blank "[ \t\r\n]")
if(NOT text MATCHES "(^|\n)project\\(${blank}*memento-demos${blank}+VERSION${blank}+([0-9]+(\\.[0-9]+)*)[ \t\r\n)]")
  message(FATAL_ERROR "CMakeLists.txt declares no project(memento-demos VERSION ...)")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${CMAKE_MATCH_2}")
