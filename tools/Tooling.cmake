# The developer tooling around the programs, read after them: their tests, the guide's experiments and the
# check of its pages, and the packages. A part whose tools are missing is left out,
# with one line that names what it needs. MEMENTO_DEVELOPER (the top CMakeLists.txt), which the presets,
# debian/rules and the release set, turns that line into an error instead, so that no part a developer
# counts on is left out unseen.

include(${PROJECT_SOURCE_DIR}/cmake/RequireProgram.cmake)

if(CMAKE_VERSION VERSION_LESS 3.25)
  memento_left_out("The tests, the documents' check and the packages" "CMake 3.25 or newer (this is ${CMAKE_VERSION})")
  return()
endif()

# Read here, at the top, before any folder that may use it: it sets MEMENTO_PYTHON_RUN, once, for all.
include(${PROJECT_SOURCE_DIR}/python/Python.cmake)

# The tests: each program's unit tests, in its folder, its end-to-end tests, which its declaration drives,
# and the guide's experiments. BUILD_TESTING=OFF leaves them out on purpose, without a word.
include(CTest)
if(BUILD_TESTING)
  include(${PROJECT_SOURCE_DIR}/testing/Testing.cmake)
  if(MEMENTO_TESTS_MISSING)
    memento_left_out("The tests" "${MEMENTO_TESTS_MISSING}")
    set(BUILD_TESTING OFF)
  endif()
endif()
get_property(programs GLOBAL PROPERTY memento_programs)
if(BUILD_TESTING)
  add_subdirectory(${PROJECT_SOURCE_DIR}/testing)
  foreach(program IN LISTS programs)
    get_property(dir GLOBAL PROPERTY memento_program_dir_${program})
    add_subdirectory(${dir}/tests)
    memento_add_program_tests(${program})
  endforeach()
endif()

# What Python writes and checks: the check of the pages against the code, and the packages with their
# pages and notices.
memento_python_missing(python_missing markdown_it:python3-markdown-it)
if(python_missing)
  memento_left_out("The guide's experiments and check and the packages" "${python_missing}")
  return()
endif()
# The guide's tests (doc/CMakeLists.txt, read after this file).
set(MEMENTO_DOC_TESTS ${BUILD_TESTING})
include(${PROJECT_SOURCE_DIR}/packaging/Packaging.cmake)
