# Checks the commands that the READMEs give a new user: each apt-get install of Debian's packages follows an
# apt-get update, as a fresh machine has no package lists; -DMEMENTO_WERROR=OFF is given only in a command
# that takes it (cmake --workflow takes no -D); and a presets file's schema is never called a bare
# "version 6", which reads as a Visual Studio's.
#   cmake -DSOURCE_DIR=<sources> -P readme_commands.cmake
set(faults "")
foreach(page README.md README.zh-CN.md)
  file(STRINGS ${SOURCE_DIR}/${page} lines ENCODING UTF-8)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "apt-get install( -y)? +[^.]" AND NOT line MATCHES "apt-get update && apt-get install")
      string(APPEND faults "${page}:${number}: apt-get install without apt-get update before it\n")
    endif()
    if(line MATCHES "-DMEMENTO_WERROR" AND NOT line MATCHES "^cmake --preset [a-z]+ -DMEMENTO_WERROR=OFF && ")
      string(APPEND faults "${page}:${number}: -DMEMENTO_WERROR=OFF outside a command that takes it\n")
    endif()
    if(line MATCHES "\\(version 6\\)|（第 6 版）")
      string(APPEND faults "${page}:${number}: \"version 6\" names no schema\n")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "The READMEs' commands:\n${faults}")
endif()
