# Refuses, when the build is configured and before anything is built, a folder whose name a tool of the
# build cannot take, in one line that names the character or the limit. Included before project(), it
# refuses what breaks CMake itself: a semicolon in the source or build folder (CMake splits lists there)
# and a double quote in the build folder (CMake's own compiler checks write it into CMake code unquoted).

# memento_check_path(<variable> FOR <what needs it> [CHARACTERS <name>...] [MAX_BYTES <n>])
# Stops the configure when the folder in <variable> holds one of the characters named (QUOTE for ", or
# SEMICOLON for ;), or is longer than <n> bytes, saying that <what needs it> cannot take it. The folder
# is passed by its variable's name, so that no character in it changes the call. The message begins with a
# space, which keeps CMake from breaking it into lines.
function(memento_check_path variable)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FOR;MAX_BYTES" "CHARACTERS")
  set(path "${${variable}}")
  foreach(name IN LISTS arg_CHARACTERS)
    if(name STREQUAL "QUOTE")
      set(character "\"")
      set(shown "a double quote (\")")
    elseif(name STREQUAL "SEMICOLON")
      set(character ";")
      set(shown "a semicolon (;)")
    else()
      message(FATAL_ERROR "memento_check_path: no character is named ${name}")
    endif()
    string(FIND "${path}" "${character}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR " The folder ${path} holds ${shown}, which ${arg_FOR} cannot take: "
        "use a folder without it")
    endif()
  endforeach()
  if(DEFINED arg_MAX_BYTES)
    string(LENGTH "${path}" length)
    if(length GREATER arg_MAX_BYTES)
      message(FATAL_ERROR " The folder ${path} is ${length} bytes long, more than the ${arg_MAX_BYTES} "
        "that ${arg_FOR} can take: use a shorter folder")
    endif()
  endif()
endfunction()

memento_check_path(CMAKE_SOURCE_DIR FOR "CMake" CHARACTERS SEMICOLON)
memento_check_path(CMAKE_BINARY_DIR FOR "CMake" CHARACTERS SEMICOLON QUOTE)
