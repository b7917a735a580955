# Others' code in the programs: each program's link writes its map, the notices of what the kind of package
# links in are put together from packaging/linked.txt, and the test notices.linked holds the maps and the
# programs' imports to that table.

# memento_notices(<var> KIND <tar.gz|zip|deb> LICENCE_FILE <name> PROGRAMS <target>...)
# Sets var to the THIRD-PARTY-NOTICES.txt written for a .tar.gz or .zip ("" for a .deb, whose notices are
# debian/copyright): the texts that cover the kind's lines of the table, each once, the notices before the
# licence texts, with the written offer's contact set to debian/control's Maintainer. LICENCE_FILE is the
# name the package ships the project's licence under.
function(memento_notices var)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "KIND;LICENCE_FILE" "PROGRAMS")
  set(table ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/linked.txt)
  set(dir ${PROJECT_BINARY_DIR}/notices)
  file(MAKE_DIRECTORY ${dir})
  set(links "")
  foreach(program IN LISTS arg_PROGRAMS)
    # The map's path is given relative to the folder the linker runs in, so that no folder's name, which
    # may hold a comma, a quote or a $ that CMake does not escape for the shell, reaches its command line.
    # Ninja links in the top of the build tree; a Makefile build in the program's own build folder.
    if(CMAKE_GENERATOR MATCHES "Ninja")
      set(link_dir ${CMAKE_BINARY_DIR})
    else()
      get_target_property(link_dir ${program} BINARY_DIR)
    endif()
    file(RELATIVE_PATH relative_map ${link_dir} ${dir}/${program}.map)
    target_link_options(${program} PRIVATE "SHELL:-Xlinker -Map=${relative_map}")
    list(APPEND links "$<TARGET_FILE:${program}>" ${dir}/${program}.map)
  endforeach()
  if(BUILD_TESTING)
    set(check -DTABLE=${table} -DKIND=${arg_KIND} -DOBJDUMP=${CMAKE_OBJDUMP} -DOWN=${PROJECT_BINARY_DIR})
    add_test(NAME notices.linked
      COMMAND ${CMAKE_COMMAND} ${check} -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/tests/check_linked.cmake ${links})
    # The same check with the table's line for the C++ library (a .deb's: the start files) left out must
    # fail, naming it.
    set(leave_out libstdc++.a)
    if(arg_KIND STREQUAL "deb")
      set(leave_out crtbeginS.o)
    endif()
    add_test(NAME notices.linked_unlisted
      COMMAND ${CMAKE_COMMAND} ${check} -DLEAVE_OUT=${leave_out}
        -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/tests/check_linked.cmake ${links})
    string(REGEX REPLACE "[.+]" "\\\\\\0" named "${leave_out}")
    set_tests_properties(notices.linked_unlisted PROPERTIES PASS_REGULAR_EXPRESSION "  ${named} \\(")
  endif()

  set(${var} "" PARENT_SCOPE)
  if(arg_KIND STREQUAL "deb")
    return()
  endif()
  file(STRINGS ${PROJECT_SOURCE_DIR}/debian/control maintainer REGEX "^Maintainer:")
  string(REGEX REPLACE "^Maintainer: *" "" maintainer "${maintainer}")
  file(STRINGS ${table} rows REGEX "^${arg_KIND} ")
  set(notices "")
  set(licences "")
  set(listing "")
  foreach(row IN LISTS rows)
    string(REGEX REPLACE "^[^ ]+ +([^|]*[^ |]) *\\| *(.*)$" "\\1;\\2" row "${row}")
    list(GET row 0 files)
    list(GET row 1 texts)
    string(APPEND listing "  ${files}: ${texts}\n")
    string(REPLACE " " ";" texts "${texts}")
    foreach(text IN LISTS texts)
      if(text MATCHES "\\.txt$")
        list(APPEND notices packaging/notices/${text})
      elseif(NOT text STREQUAL "-")
        list(APPEND licences LICENSES/${text}.txt)
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES notices)
  list(REMOVE_DUPLICATES licences)
  list(JOIN arg_PROGRAMS " and " names)
  set(out "Others' code in ${PROJECT_NAME} ${PROJECT_VERSION}\n\nThe programs ${names} are the project's own \
code, under the MIT licence (${arg_LICENCE_FILE}). Of the files of others named here (a * stands for any \
characters), the linker puts into them, or has them load from the system at run time, those that their \
build takes; each is covered by the texts named after it, which follow (\"-\" names none: a library of the \
system's, which the package does not hold):\n\n${listing}")
  set(depends ${table} ${PROJECT_SOURCE_DIR}/debian/control)
  foreach(text IN LISTS notices licences)
    file(READ ${PROJECT_SOURCE_DIR}/${text} content)
    string(APPEND out "\n\n======== ${text}\n\n${content}")
    list(APPEND depends ${PROJECT_SOURCE_DIR}/${text})
  endforeach()
  string(REPLACE "@MAINTAINER@" "${maintainer}" out "${out}")
  # Written again only when it changes, so that an unchanged build installs nothing anew.
  file(WRITE ${dir}/THIRD-PARTY-NOTICES.txt.new "${out}")
  file(COPY_FILE ${dir}/THIRD-PARTY-NOTICES.txt.new ${dir}/THIRD-PARTY-NOTICES.txt ONLY_IF_DIFFERENT)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${depends})
  set(${var} ${dir}/THIRD-PARTY-NOTICES.txt PARENT_SCOPE)
endfunction()
