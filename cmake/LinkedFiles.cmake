# What a program loads and which Debian package installed a file, read one way for the notices
# (packaging/third_party.cmake), the package tests (packaging/check_package.cmake) and the check of a cross
# build's C library (testing/check_libc.cmake). Those scripts include this file by its path.

# memento_needed(<var> <headers>)
# Sets <var> to the shared libraries that a program names as NEEDED, in their order, read from its headers
# as `objdump -p` prints them.
function(memento_needed var headers)
  string(REGEX MATCHALL "NEEDED +[^\r\n ]+" needed "${headers}")
  string(REGEX REPLACE "NEEDED +" "" needed "${needed}")
  set(${var} "${needed}" PARENT_SCOPE)
endfunction()

# memento_debian_owners(<prefix> <dpkg-query> <consequence> <file>...)
# For the i-th <file>, counted from 0, sets <prefix>_<i> to the installed Debian packages that hold it, as
# dpkg names them: package, or package:arch for one installed for several architectures. dpkg knows a file by
# the path its package installed, which may be the path as given, its resolved path, or either of these with
# or without /usr (a merged /usr makes /lib and /usr/lib one folder): the first of these that dpkg knows
# answers. One run of dpkg-query answers for every file. Stops with "<file> belongs to no installed Debian
# package (...), so <consequence>" at the first file that no package holds.
function(memento_debian_owners prefix dpkg_query consequence)
  set(queried "")
  set(index 0)
  foreach(file IN LISTS ARGN)
    cmake_path(NORMAL_PATH file OUTPUT_VARIABLE lexical)
    file(REAL_PATH "${file}" resolved)
    set(candidates "")
    foreach(path IN ITEMS "${lexical}" "${resolved}")
      list(APPEND candidates "${path}")
      if(path MATCHES "^/usr(/.*)$")
        list(APPEND candidates "${CMAKE_MATCH_1}")
      else()
        list(APPEND candidates "/usr${path}")
      endif()
    endforeach()
    list(REMOVE_DUPLICATES candidates)
    set(candidates_${index} "${candidates}")
    list(APPEND queried ${candidates})
    math(EXPR index "${index} + 1")
  endforeach()
  if(NOT queried)
    return()
  endif()
  list(REMOVE_DUPLICATES queried)
  # dpkg-query exits 1 when it finds no package for some of the paths, and prints those it finds.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${dpkg_query} -S ${queried}
    OUTPUT_VARIABLE found ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status MATCHES "^[01]$")
    message(FATAL_ERROR "${dpkg_query} -S failed (${status}):\n${errors}")
  endif()
  # "package[:arch][, package[:arch]...]: path"; a diversion comes as a line of its own, which is skipped.
  string(REPLACE "\n" ";" found "${found}")
  foreach(line IN LISTS found)
    if(line MATCHES "^([^ ,:]+(:[a-z0-9]+)?(, [^ ,:]+(:[a-z0-9]+)?)*): (/.*)$")
      string(SHA1 key "${CMAKE_MATCH_5}")
      string(REPLACE ", " ";" owners_${key} "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(index 0)
  foreach(file IN LISTS ARGN)
    set(owners "")
    foreach(path IN LISTS candidates_${index})
      string(SHA1 key "${path}")
      if(DEFINED owners_${key})
        set(owners "${owners_${key}}")
        break()
      endif()
    endforeach()
    if(NOT owners)
      list(JOIN candidates_${index} ", " candidates)
      message(FATAL_ERROR "${file} belongs to no installed Debian package (dpkg-query -S found none of "
        "${candidates}), so ${consequence}")
    endif()
    set(${prefix}_${index} "${owners}" PARENT_SCOPE)
    math(EXPR index "${index} + 1")
  endforeach()
endfunction()
