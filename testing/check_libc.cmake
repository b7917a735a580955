# Compiles and links a small C++ program as the build compiles and links its programs, and fails unless
# every C library header and file that went into it comes from the package the build is meant to use, and
# none from a package it must not use. dpkg names the package of each file.
#
#   cmake -DCXX=<compiler> -DCOMPILE_FLAGS=<flags> -DLINK_FLAGS=<flags> -DLIBC_PACKAGE=<package>
#         -DREFUSED_PACKAGES=<package>,... -DWORK_DIR=<folder> -P check_libc.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/LinkedFiles.cmake)
# The compiler's, the linker's and dpkg's words are read: the C locale keeps them untranslated.
set(ENV{LC_ALL} C)

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
# Reaches the C library through the C++ runtime's headers, as the programs do, and directly.
file(WRITE "${WORK_DIR}/probe.cpp" "#include <cstdio>\n#include <iostream>\n#include <signal.h>\n"
  "int main() { signal(SIGPIPE, SIG_IGN); std::puts(\"probe\"); std::cout << 1 << std::endl; }\n")
separate_arguments(compile_flags UNIX_COMMAND "${COMPILE_FLAGS}")
separate_arguments(link_flags UNIX_COMMAND "${LINK_FLAGS}")
string(REPLACE "," ";" refused "${REFUSED_PACKAGES}")

# -H names every header on standard error, one per line after its depth in dots; --trace every input file
# of the link.
execute_process(COMMAND ${CXX} ${compile_flags} -H -c probe.cpp -o probe.o
  WORKING_DIRECTORY "${WORK_DIR}" ERROR_VARIABLE headers RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "compiling the probe failed:\n${headers}")
endif()
execute_process(COMMAND ${CXX} ${compile_flags} ${link_flags} probe.o -o probe -Wl,--trace
  WORKING_DIRECTORY "${WORK_DIR}" OUTPUT_VARIABLE inputs ERROR_VARIABLE inputs RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "linking the probe failed:\n${inputs}")
endif()

# memento_owned_files(<prefix> <kind> <text>)
# Sets <prefix>_files to every absolute path in <text>, one a line after any dots, and <prefix>_<i> to the
# Debian packages that hold the i-th of them, counted from 0.
function(memento_owned_files prefix kind text)
  string(REGEX MATCHALL "(^|\n)[.]* *(/[^\n ]+)" paths "${text}")
  set(files "")
  foreach(path IN LISTS paths)
    string(REGEX MATCH "/.*" path "${path}")
    cmake_path(NORMAL_PATH path)
    list(APPEND files ${path})
  endforeach()
  list(REMOVE_DUPLICATES files)
  if(NOT files)
    message(FATAL_ERROR "no ${kind} named:\n${text}")
  endif()
  memento_debian_owners(owners dpkg-query "it cannot be told whether it comes from ${LIBC_PACKAGE}" ${files})
  set(${prefix}_files "${files}" PARENT_SCOPE)
  set(index 0)
  foreach(file IN LISTS files)
    set(${prefix}_${index} "${owners_${index}}" PARENT_SCOPE)
    math(EXPR index "${index} + 1")
  endforeach()
endfunction()

memento_owned_files(header headers "${headers}")
memento_owned_files(input "linked files" "${inputs}")
foreach(kind IN ITEMS header input)
  # One line a file: its package, or several packages of one version that share it, then the file.
  set(all "")
  set(right "")
  set(wrong "")
  set(index 0)
  foreach(file IN LISTS ${kind}_files)
    set(packages "${${kind}_${index}}")
    math(EXPR index "${index} + 1")
    list(JOIN packages ", " line)
    string(APPEND line ": ${file}")
    list(APPEND all "${line}")
    if(LIBC_PACKAGE IN_LIST packages)
      list(APPEND right "${line}")
    endif()
    foreach(package IN LISTS refused)
      if(package IN_LIST packages)
        list(APPEND wrong "${line}")
      endif()
    endforeach()
  endforeach()
  if(wrong)
    list(JOIN wrong "\n" wrong)
    message(FATAL_ERROR "${kind} files come from ${REFUSED_PACKAGES}:\n${wrong}")
  endif()
  if(NOT right)
    list(JOIN all "\n" all)
    message(FATAL_ERROR "no ${kind} file comes from ${LIBC_PACKAGE}:\n${all}")
  endif()
  list(LENGTH right count)
  message(STATUS "${count} ${kind} files from ${LIBC_PACKAGE}, none from ${REFUSED_PACKAGES}")
  if(kind STREQUAL "input")
    list(FILTER right INCLUDE REGEX "/(libc[.](a|so|so[.]6)|crt1[.]o|Scrt1[.]o)$")
    list(JOIN right "\n  " right)
    message(STATUS "the C library linked:\n  ${right}")
  endif()
endforeach()
