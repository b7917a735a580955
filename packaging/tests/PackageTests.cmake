# How CPack's release packages are tested: each package made, unpacked and its programs run, and the programs
# built a second time and compared. The package tests run the programs as their own end-to-end tests do,
# with the helpers in testing/.

# memento_add_package_test(<name> GENERATOR <cpack generator> LINKAGE <glibc-only|windows>
#   [MIN_GLIBC <x.y>] [WINDOWS_TEXT] FILES <path>...)
# Makes the package with cpack, unpacks it into a fresh folder, and passes when it holds exactly FILES
# (paths relative to the unpacked package), every program among them, run from there, gives every byte of
# its expected output, carries no symbol table and is linked as LINKAGE says (for glibc-only, needing exactly
# glibc MIN_GLIBC when it is given), and every link of its pages, and every link and image of its HTML
# pages, leads to a file it holds. With WINDOWS_TEXT, every file but
# the programs, the HTML pages and their .svg pictures must also be Windows text: each line ended by CR LF,
# and a byte order mark before UTF-8 that is not ASCII alone. Call it after the tests
# of every program.
function(memento_add_package_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "WINDOWS_TEXT" "GENERATOR;LINKAGE;MIN_GLIBC" "FILES")
  list(JOIN arg_FILES "," files)
  # Lists that may hold a path go to the scripts as CMake lists: a folder's name may hold a comma.
  list(JOIN MEMENTO_RUN_UNDER "$<SEMICOLON>" emulator)
  set(expected "")
  get_property(programs GLOBAL PROPERTY memento_programs)
  foreach(program IN LISTS programs)
    get_property(lines GLOBAL PROPERTY memento_expected_lines_${program})
    list(JOIN lines "," lines)
    list(APPEND expected "-DEXPECTED_${program}=${lines}")
    if(WIN32)
      get_property(resources GLOBAL PROPERTY memento_expected_resources_${program})
      list(APPEND expected "-DRESOURCES_${program}=${resources}")
    endif()
  endforeach()
  if(WIN32)
    list(APPEND expected "-DRESOURCE_READER=$<TARGET_FILE:resource_reader>"
      "-DIMAGE_VERSION=${MEMENTO_IMAGE_VERSION}")
  endif()
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND}
      "-DCPACK=${CMAKE_CPACK_COMMAND}"
      "-DBUILD_DIR=${CMAKE_BINARY_DIR}"
      "-DGENERATOR=${arg_GENERATOR}"
      "-DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/${name}"
      "-DFILES=${files}"
      "-DLINKAGE=${arg_LINKAGE}"
      "-DMIN_GLIBC=${arg_MIN_GLIBC}"
      "-DWINDOWS_TEXT=${arg_WINDOWS_TEXT}"
      ${expected}
      "-DEMULATOR=${emulator}"
      "-DNEWLINE=${MEMENTO_NEWLINE_HEX}"
      "-DOBJDUMP=${CMAKE_OBJDUMP}"
      "-DREADELF=${CMAKE_READELF}"
      "-DTESTING_DIR=${MEMENTO_TESTING_DIR}"
      "-DPYTHON_RUN=${MEMENTO_PYTHON_RUN}"
      -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/check_package.cmake)
  # Each cpack run installs from this build tree and writes its install manifest there: one at a time.
  set_tests_properties(${name} PROPERTIES RESOURCE_LOCK memento_install ${MEMENTO_TEST_PROPERTIES})
endfunction()

# memento_add_reproducible_test(<name>)
# Passes when a second build of the programs, from the same sources with this build's settings in another
# folder, gives every program byte for byte as this build made it.
function(memento_add_reproducible_test name)
  set(settings "")
  foreach(variable IN ITEMS CMAKE_TOOLCHAIN_FILE CMAKE_BUILD_TYPE CMAKE_CXX_COMPILER CMAKE_CXX_FLAGS
      MEMENTO_STATIC_RUNTIME MEMENTO_SANITIZE MEMENTO_WERROR)
    if(DEFINED ${variable})
      list(APPEND settings "-D${variable}=${${variable}}")
    endif()
  endforeach()
  list(JOIN settings "$<SEMICOLON>" settings)
  set(programs "")
  get_property(program_names GLOBAL PROPERTY memento_programs)
  foreach(program IN LISTS program_names)
    list(APPEND programs "$<TARGET_FILE:${program}>")
  endforeach()
  list(JOIN programs "$<SEMICOLON>" programs)
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND}
      "-DSOURCE_DIR=${CMAKE_SOURCE_DIR}"
      "-DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/${name}"
      "-DGENERATOR=${CMAKE_GENERATOR}"
      "-DSETTINGS=${settings}"
      "-DPROGRAMS=${programs}"
      -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/check_reproducible.cmake)
endfunction()
