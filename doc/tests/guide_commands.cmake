# Checks that each command that builds an experiment or an exercise, in the first comment lines of an
# experiment's file or in a line of the guide and its answers, works after the README's plain build: it
# builds a target of that build (or of the sanitizer build that the file's command makes) and needs no
# preset, whose tools a machine with only a compiler lacks; and that every experiment's file has such a
# command.
#   cmake -DSOURCE_DIR=<sources> -DTARGETS=<file listing the targets, one a line> -P guide_commands.cmake
cmake_policy(SET CMP0057 NEW)
file(STRINGS ${TARGETS} targets)
file(GLOB experiments RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/doc/experiments/*.cpp)
set(faults "")
foreach(page doc/memento.md doc/memento.zh-CN.md doc/answers.md doc/answers.zh-CN.md ${experiments})
  file(STRINGS ${SOURCE_DIR}/${page} lines ENCODING UTF-8)
  if(page MATCHES "\\.cpp$" AND NOT lines MATCHES "(^|;)//   (cmake|c\\+\\+) ")
    string(APPEND faults "${page}: no comment line says how to build it\n")
  endif()
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    # An experiment's commands are comment lines of its file: "//   cmake ...".
    if(page MATCHES "\\.cpp$" AND line MATCHES "^//   (cmake .*)$")
      set(line "${CMAKE_MATCH_1}")
    endif()
    if(NOT line MATCHES "^cmake ")
      continue()
    endif()
    if(line MATCHES "--preset")
      string(APPEND faults "${page}:${number}: a preset, which needs more than a compiler\n")
    elseif(line MATCHES "^cmake -S \\. -B build-asan -DMEMENTO_SANITIZE=ON -DMEMENTO_STATIC_RUNTIME=OFF$")
      continue()
    elseif(NOT line MATCHES "cmake --build (build|build-asan) --target ([^ ]+)")
      string(APPEND faults "${page}:${number}: builds nothing in build/ or build-asan/\n")
    elseif(NOT CMAKE_MATCH_2 IN_LIST targets)
      string(APPEND faults "${page}:${number}: ${CMAKE_MATCH_2} is not a target of the build\n")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "The guide's commands:\n${faults}")
endif()
