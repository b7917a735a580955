# Others' code in the programs of the .tar.gz and the .zip: each program's link writes a map, and from the
# maps memento.notices finds every file the linker took, its Debian package and that package's licence
# (packaging/licences.txt), and writes the notices that the package carries and the list of components that
# its bill of materials names (memento.bom, run by packaging/bom.cmake).

# memento_third_party(<notices var> <components var> LICENCE_FILE <name> PROGRAMS <target>...)
# Has each program's link write its map, and adds to the build the notices file and the components' JSON,
# made again whenever a program is linked again; sets the two variables to their paths. The notices name the
# project's licence as the file LICENCE_FILE, the name the package ships it under. A build on a system
# without Debian's package database (on Windows itself) cannot tell where a linked file came from: there it
# sets both to "" and warns, and packages made there carry no notices.
function(memento_third_party notices_var components_var)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "LICENCE_FILE" "PROGRAMS")
  set(${notices_var} "" PARENT_SCOPE)
  set(${components_var} "" PARENT_SCOPE)
  if(CMAKE_HOST_SYSTEM_NAME STREQUAL "Linux")
    memento_require_program(MEMENTO_DPKG_QUERY dpkg-query PACKAGE dpkg
      FOR "tells the Debian package of each linked file")
  else()
    find_program(MEMENTO_DPKG_QUERY dpkg-query)
  endif()
  if(NOT MEMENTO_DPKG_QUERY)
    message(WARNING "dpkg-query not found: this build's packages carry no third-party notices; make releases on Debian 12")
    return()
  endif()
  set(dir ${PROJECT_BINARY_DIR}/third-party)
  file(MAKE_DIRECTORY ${dir})
  set(links "")
  set(depends "")
  foreach(program IN LISTS arg_PROGRAMS)
    set(map ${dir}/${program}.map)
    # The linker is told the map's path relative to the folder it runs in, so that no folder's name, which
    # may hold a comma, a quote or a $ that CMake does not escape for the shell, reaches its command line.
    # Ninja links in the top of the build tree; a Makefile build in the program's own build folder.
    if(CMAKE_GENERATOR MATCHES "Ninja")
      set(link_dir ${CMAKE_BINARY_DIR})
    else()
      get_target_property(link_dir ${program} BINARY_DIR)
    endif()
    file(RELATIVE_PATH relative_map ${link_dir} ${map})
    target_link_options(${program} PRIVATE "SHELL:-Xlinker -Map=${relative_map}")
    list(APPEND links "$<TARGET_FILE:${program}>" ${map})
    list(APPEND depends ${program})
  endforeach()
  set(notices ${dir}/THIRD-PARTY-NOTICES.txt)
  set(components ${dir}/components.json)
  set(unlisted ${dir}/unlisted.txt)
  list(JOIN arg_PROGRAMS " and " names)
  set(python ${PROJECT_SOURCE_DIR}/python/memento)
  # Each path is an argument of its own: no separator to split at, whatever a folder's name holds.
  set(arguments --objdump ${CMAKE_OBJDUMP} --dpkg-query ${MEMENTO_DPKG_QUERY}
    --common-licenses /usr/share/common-licenses "--package=${PROJECT_NAME} ${PROJECT_VERSION}"
    --licence-file ${arg_LICENCE_FILE} --own ${PROJECT_SOURCE_DIR} --own ${PROJECT_BINARY_DIR})
  add_custom_command(OUTPUT ${notices} ${components} ${unlisted}
    COMMAND ${MEMENTO_PYTHON_RUN} -m memento.notices ${arguments}
      --table ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/licences.txt
      --notices ${notices} --components ${components} --unlisted ${unlisted} ${links}
    DEPENDS ${depends} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/licences.txt ${python}/notices.py
      ${python}/licences.py ${python}/linked.py
    COMMENT "Listing what the linker put into ${names}, with its Debian packages and licences" VERBATIM)
  add_custom_target(memento_third_party ALL DEPENDS ${notices} ${components} ${unlisted})
  set(${notices_var} ${notices} PARENT_SCOPE)
  set(${components_var} ${components} PARENT_SCOPE)

  if(BUILD_TESTING)
    # The same listing from a licence table that lacks the C++ runtime's source package: the build goes on
    # and says what to add, and a release refuses it.
    add_test(NAME third_party.unlisted_licence
      COMMAND ${MEMENTO_PYTHON_RUN} ${PROJECT_SOURCE_DIR}/packaging/tests/check_unlisted_licence.py
        --refuse ${PROJECT_SOURCE_DIR}/tools/check-licence-table.sh --work-dir ${dir}/unlisted-test
        --table ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/tests/licences-glibc-only.txt -- ${arguments} ${links})
    # The notices carry the C++ headers' permission notices; an ELF build's start files are declared in
    # debian/copyright, and Scrt1.o's licence has its written offer there and in the notices.
    set(copyright "")
    if(NOT WIN32)
      set(copyright --copyright ${PROJECT_SOURCE_DIR}/debian/copyright)
    endif()
    add_test(NAME third_party.notices
      COMMAND ${MEMENTO_PYTHON_RUN} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/tests/check_notices.py
        --compiler ${CMAKE_CXX_COMPILER} --notices ${notices} --components ${components} ${copyright})
    # The licence table's form and its members' lines.
    foreach(name IN ITEMS licences)
      add_test(NAME third_party.${name}
        COMMAND ${MEMENTO_PYTHON_RUN} -m unittest discover -s ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/tests
          -p test_${name}.py)
    endforeach()
  endif()
endfunction()
