# How tests are built and registered: GoogleTest, end-to-end runs of a built program, and checks that a
# source file is refused by the compiler. Where a tool that the tests need is missing, it sets
# MEMENTO_TESTS_MISSING to the words that name it and the package that brings it, defines nothing and returns.

include(GoogleTest)

set(MEMENTO_TESTS_MISSING "")
set(MEMENTO_GTEST_SOURCE_DIR "" CACHE PATH
  "GoogleTest sources to build with the project's compiler; empty to use the installed GoogleTest")
if(MEMENTO_GTEST_SOURCE_DIR)
  if(NOT EXISTS ${MEMENTO_GTEST_SOURCE_DIR}/CMakeLists.txt)
    message(FATAL_ERROR "GoogleTest's sources not found in ${MEMENTO_GTEST_SOURCE_DIR} (apt-get install googletest)")
  endif()
else()
  find_package(GTest 1.10 QUIET)
  if(NOT GTest_FOUND AND CMAKE_CROSSCOMPILING)
    # A cross build finds no GoogleTest built for its target: it builds one from the sources.
    set(MEMENTO_TESTS_MISSING
      "GoogleTest's sources (apt-get install googletest, then -DMEMENTO_GTEST_SOURCE_DIR=/usr/src/googletest)")
    return()
  elseif(NOT GTest_FOUND)
    set(MEMENTO_TESTS_MISSING "GoogleTest (apt-get install libgtest-dev)")
    return()
  endif()
endif()
# A Windows build made on Linux runs its tests under Wine, unless it names an emulator of its own. Debian
# keeps wine64 outside PATH.
set(MEMENTO_WINE_TESTS OFF)
if(CMAKE_CROSSCOMPILING AND WIN32 AND CMAKE_HOST_UNIX AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  set(MEMENTO_WINE_TESTS ON)
  find_program(MEMENTO_WINE64 wine64 PATHS /usr/lib/wine /usr/lib64/wine)
  if(NOT MEMENTO_WINE64)
    set(MEMENTO_TESTS_MISSING "Wine, which runs a Windows build's tests (apt-get install wine64)")
    return()
  endif()
endif()

if(MEMENTO_GTEST_SOURCE_DIR)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${MEMENTO_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endif()

# CTest writes the source folder into its test files unquoted for a double quote; the build folder is
# checked for it, as for a semicolon, before project().
memento_check_path(PROJECT_SOURCE_DIR FOR "CTest's test files" CHARACTERS QUOTE)

# Properties that every test gets, such as a fixture that an emulator needs running.
set(MEMENTO_TEST_PROPERTIES "")
if(MEMENTO_WINE_TESTS)
  include(${CMAKE_CURRENT_LIST_DIR}/Wine.cmake)
endif()

# Configure's probe of a Python module, run from the top of the sources, finds none of their folders.
add_test(NAME python.probe_isolated
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -P ${CMAKE_CURRENT_LIST_DIR}/python_probe.cmake
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})

# On Windows, a part of the tooling left out is said with Windows advice, not an apt-get command.
add_test(NAME configure.left_out_on_windows COMMAND ${CMAKE_COMMAND} -DCMAKE_HOST_WIN32=1
  -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -P ${CMAKE_CURRENT_LIST_DIR}/left_out_advice.cmake)
set_tests_properties(configure.left_out_on_windows PROPERTIES
  PASS_REGULAR_EXPRESSION "The tests left out: they need GoogleTest, which the developer tooling finds on Debian \\(on Windows, in WSL's Debian\\)"
  FAIL_REGULAR_EXPRESSION "apt-get")

# Every compile line names the ISO standard, where the build writes its compile database.
if(CMAKE_EXPORT_COMPILE_COMMANDS AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_test(NAME configure.cxx_standard COMMAND ${CMAKE_COMMAND}
    -DDATABASE=${CMAKE_BINARY_DIR}/compile_commands.json -P ${CMAKE_CURRENT_LIST_DIR}/compile_standard.cmake)
endif()

# The newline that a program's text-mode standard output turns "\n" into, as hex bytes.
if(WIN32)
  set(MEMENTO_NEWLINE_HEX "0d0a")
else()
  set(MEMENTO_NEWLINE_HEX "0a")
endif()

# MEMENTO_RUN_UNDER: the command that every end-to-end run of a built program starts under, as a list: the
# cross build's emulator, or valgrind's memcheck, which fails a test on any memory error and on any block
# definitely lost (valgrind follows the heap only through a C++ runtime that the program loads).
option(MEMENTO_VALGRIND "Run the end-to-end tests under valgrind memcheck" OFF)
set(MEMENTO_RUN_UNDER ${CMAKE_CROSSCOMPILING_EMULATOR})
if(MEMENTO_VALGRIND)
  if(MEMENTO_STATIC_RUNTIME)
    message(FATAL_ERROR "valgrind needs a dynamically linked build: set MEMENTO_STATIC_RUNTIME=OFF")
  endif()
  memento_require_program(MEMENTO_VALGRIND_COMMAND valgrind PACKAGE valgrind)
  set(MEMENTO_RUN_UNDER ${MEMENTO_VALGRIND_COMMAND} --tool=memcheck --error-exitcode=99
    --leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=definite --track-origins=yes)
endif()

# With the sanitizers on, leak detection is asked for explicitly, in every test.
if(MEMENTO_SANITIZE)
  list(APPEND MEMENTO_TEST_PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1")
endif()

# The ways of failing standard output that the end-to-end tests try, beyond the captured run; each needs a
# POSIX host. A file-size limit is a POSIX resource limit that a Windows program never meets, and one that
# valgrind and ThreadSanitizer's runtime themselves cannot start under (even with output to /dev/null).
set(MEMENTO_STDOUT_FAILURES "")
if(CMAKE_HOST_UNIX)
  set(MEMENTO_STDOUT_FAILURES full closed broken-pipe)
  if(NOT WIN32 AND NOT MEMENTO_VALGRIND AND NOT MEMENTO_SANITIZE_THREADS)
    list(APPEND MEMENTO_STDOUT_FAILURES size-limit)
  endif()
endif()

set(MEMENTO_TESTING_DIR ${CMAKE_CURRENT_LIST_DIR})

# The image version a Windows program's PE header must carry: the project's major.minor.
set(MEMENTO_IMAGE_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})

# memento_add_unit_tests(<name> PREFIX <prefix> SOURCES <file>... LIBRARIES <target>...)
# Builds a GoogleTest executable and registers each of its test cases with CTest, named <prefix><case>.
function(memento_add_unit_tests name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PREFIX" "SOURCES;LIBRARIES")
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} GTest::gtest_main memento_warnings memento_sanitizers)
  if(WIN32)
    # No compiler runtime DLL is on a Windows test machine's path: link the tests as the programs are.
    target_link_libraries(${name} PRIVATE memento_program_link)
  endif()
  # Listing the cases just before the tests run, with time to spare, lets an emulator start slowly.
  if(TARGET memento_wine_prefix)
    add_dependencies(${name} memento_wine_prefix)
  endif()
  gtest_discover_tests(${name} TEST_PREFIX ${arg_PREFIX} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ${MEMENTO_TEST_PROPERTIES})
endfunction()

# memento_add_run_test(<name> PROGRAM <target> STDOUT <mode> [EXPECTED_LINES <hex>...])
# Runs the built program once, as testing/run_program.cmake describes for <mode>, with standard input given
# explicitly, and checks its exit status and, where standard output is kept, every byte of it.
function(memento_add_run_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PROGRAM;STDOUT" "EXPECTED_LINES")
  list(JOIN arg_EXPECTED_LINES "," lines)
  list(JOIN MEMENTO_RUN_UNDER "$<SEMICOLON>" emulator)
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND}
      "-DPROGRAM=$<TARGET_FILE:${arg_PROGRAM}>"
      "-DEMULATOR=${emulator}"
      "-DSTDOUT=${arg_STDOUT}"
      "-DEXPECTED_LINES=${lines}"
      "-DNEWLINE=${MEMENTO_NEWLINE_HEX}"
      "-DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/${name}"
      -P ${MEMENTO_TESTING_DIR}/run_program.cmake)
  if(MEMENTO_TEST_PROPERTIES)
    set_tests_properties(${name} PROPERTIES ${MEMENTO_TEST_PROPERTIES})
  endif()
endfunction()

# memento_add_refused_source_test(<name> SOURCE <file> LIBRARY <target> [DEFINE <macro>] <refusal> <subject>)
# Passes when compiling <file> against <target>, with <macro> defined if given, fails for the one reason
# that <refusal> names: proof that the compiler itself refuses what the file does, and for that reason
# rather than another. The refusals, each with its subject:
#   PRIVATE_MEMBER <Class>::<member>  the file reaches a private member
#   PRIVATE_CONSTRUCTOR <Class>       the file calls a private constructor: it makes a <Class>
#   DELETED_COPY <Class>              the file copies a <Class>, whose copy constructor is deleted
#   DELETED_ASSIGN <Class>            the file assigns to a <Class>, whose copy assignment is deleted
#   ASSIGN_TO_CONST <Class>           the file assigns to a const <Class>, such as one a pointer to const
#                                     leads to
#   DROPS_CONST <Class>               the file passes a `const <Class>*` where a `<Class>*` is asked for
#   INCOMPLETE_DELETE <Class>         the file deletes a <Class> that is only declared, through a
#                                     std::unique_ptr or with a plain delete (which compilers only warn
#                                     of: that is refused where warnings are errors)
#   UNSATISFIED_CONSTRAINT <Template> the file names a specialization of class template <Template> whose
#                                     arguments do not satisfy its constraints (C++20)
# Each is matched as GCC (with the straight quotes of the C locale or the curly ones of a UTF-8 locale),
# Clang and MSVC word it.
function(memento_add_refused_source_test name)
  set(refusals PRIVATE_MEMBER PRIVATE_CONSTRUCTOR DELETED_COPY DELETED_ASSIGN ASSIGN_TO_CONST DROPS_CONST
    INCOMPLETE_DELETE UNSATISFIED_CONSTRAINT)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SOURCE;LIBRARY;DEFINE;${refusals}" "")
  set(q "('|‘|’)")
  set(diagnostic "")
  if(arg_PRIVATE_MEMBER)
    string(REPLACE "::" ";" class_and_member "${arg_PRIVATE_MEMBER}")
    list(GET class_and_member 0 class)
    list(GET class_and_member 1 member)
    set(diagnostic "${class}::${member}[^ ]* is private")
    string(APPEND diagnostic "|'${member}' is a private member of '${class}'")
    string(APPEND diagnostic "|${class}::${member}'?: cannot access private")
  elseif(arg_PRIVATE_CONSTRUCTOR)
    set(class ${arg_PRIVATE_CONSTRUCTOR})
    set(diagnostic "${class}::${class}\\([^)]*\\)${q} is private within this context")
    string(APPEND diagnostic "|calling a private constructor of class '${class}'")
    string(APPEND diagnostic "|'${class}::${class}': cannot access private member declared in class '${class}'")
  elseif(arg_DELETED_COPY)
    set(class ${arg_DELETED_COPY})
    set(diagnostic "use of deleted function ${q}${class}::${class}\\(const ${class}&\\)")
    string(APPEND diagnostic "|call to (deleted|implicitly-deleted copy) constructor of '${class}'")
    string(APPEND diagnostic "|${class}::${class}\\(const ${class} &\\)'?: attempting to reference a deleted function")
  elseif(arg_DELETED_ASSIGN)
    set(class ${arg_DELETED_ASSIGN})
    set(diagnostic "use of deleted function ${q}${class}& ${class}::operator=\\(const ${class}&\\)")
    string(APPEND diagnostic "|overload resolution selected deleted operator '='")
    string(APPEND diagnostic "|${class} &${class}::operator =\\(const ${class} &\\)'?: attempting to reference a deleted function")
  elseif(arg_ASSIGN_TO_CONST)
    set(class ${arg_ASSIGN_TO_CONST})
    # Where the class's assignment is deleted, GCC names that and never the const: ask GCC for DELETED_ASSIGN.
    set(diagnostic "passing ${q}const ${class}${q} as ${q}this${q} argument discards qualifiers")
    string(APPEND diagnostic "|'this' argument has type 'const ${class}', but method is not marked const")
    string(APPEND diagnostic "|binary '=': no operator found which takes a left-hand operand of type 'const ${class}'")
  elseif(arg_DROPS_CONST)
    set(class ${arg_DROPS_CONST})
    set(diagnostic "invalid conversion from ${q}const ${class}\\*${q} to ${q}${class}\\*${q}")
    string(APPEND diagnostic "|cannot initialize a parameter of type '${class} \\*' with an (rvalue|lvalue) of type 'const ${class} \\*'")
    string(APPEND diagnostic "|cannot convert argument [0-9]+ from 'const ${class} \\*' to '${class} \\*'")
  elseif(arg_INCOMPLETE_DELETE)
    set(class ${arg_INCOMPLETE_DELETE})
    set(diagnostic "invalid application of ${q}sizeof${q} to (an )?incomplete type ${q}(const )?${class}${q}")
    string(APPEND diagnostic "|can't delete an incomplete type")
    string(APPEND diagnostic "|possible problem detected in invocation of ${q}operator delete${q} \\[-Werror")
    string(APPEND diagnostic "|deleting pointer to incomplete type '${class}' may cause undefined behavior \\[-Werror")
    string(APPEND diagnostic "|deletion of pointer to incomplete type '${class}'")
  elseif(arg_UNSATISFIED_CONSTRAINT)
    set(template ${arg_UNSATISFIED_CONSTRAINT})
    set(diagnostic "template constraint failure for ${q}template<[^\n]*class ${template}${q}")
    string(APPEND diagnostic "|constraints not satisfied for class template '${template}'")
    string(APPEND diagnostic "|'${template}': the associated constraints are not satisfied")
  else()
    message(FATAL_ERROR "${name}: name one of ${refusals}")
  endif()
  if(NOT TARGET ${name}_probe)  # the guide's probes are targets of every build
    add_library(${name}_probe OBJECT EXCLUDE_FROM_ALL ${arg_SOURCE})
    target_link_libraries(${name}_probe PRIVATE ${arg_LIBRARY})
  endif()
  if(arg_DEFINE)
    target_compile_definitions(${name}_probe PRIVATE ${arg_DEFINE})
  endif()
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target ${name}_probe --config $<CONFIG>)
  # Builds in this tree take turns: two build tools at once would trip over each other's records. The
  # compiler words its refusal in English only in the C locale.
  set_tests_properties(${name} PROPERTIES
    PASS_REGULAR_EXPRESSION "${diagnostic}"
    ENVIRONMENT LC_ALL=C
    RESOURCE_LOCK memento_build_tree)
endfunction()

# memento_add_program_tests(<program>)
# The end-to-end tests of a program that memento_program() declared (tools/Tooling.cmake registers them
# for each), named <program>.run.*: its exact output, the lines its OUTPUT file declares, with standard
# input at end of file; where a POSIX shell can arrange it, that it shows every line and then waits for its
# key; and that however standard output fails, the run goes on to its end and exits 0. A Windows build also
# has its import table checked, and its resources: the version block must name the program, its declared
# DESCRIPTION, the project's version and the product and copyright written here.
function(memento_add_program_tests program)
  get_property(lines GLOBAL PROPERTY memento_expected_lines_${program})
  get_property(description GLOBAL PROPERTY memento_program_description_${program})
  if(WIN32)
    set(expected ${CMAKE_CURRENT_BINARY_DIR}/${program}.resources)
    file(WRITE ${expected} "\
FixedFileVersion=${PROJECT_VERSION}.0
FixedProductVersion=${PROJECT_VERSION}.0
Translation=040904B0
FileDescription=${description}
FileVersion=${PROJECT_VERSION}
InternalName=${program}
OriginalFilename=${program}.exe
ProductName=memento-demos
ProductVersion=${PROJECT_VERSION}
LegalCopyright=Copyright (c) 2026 the project's authors
CompanyName=(absent)
")
    set_property(GLOBAL PROPERTY memento_expected_resources_${program} ${expected})
    # Its imports alone, and its resources read under the emulator with its imports.
    set(check ${CMAKE_COMMAND} "-DOBJDUMP=${CMAKE_OBJDUMP}" "-DPROGRAM=$<TARGET_FILE:${program}>")
    add_test(NAME ${program}.imports_only_system_dlls
      COMMAND ${check} -P ${MEMENTO_TESTING_DIR}/check_windows_program.cmake)
    list(JOIN MEMENTO_RUN_UNDER "$<SEMICOLON>" emulator)
    add_test(NAME ${program}.windows_resources
      COMMAND ${check} "-DREADER=$<TARGET_FILE:resource_reader>" "-DEMULATOR=${emulator}"
        "-DEXPECTED=${expected}" "-DIMAGE_VERSION=${MEMENTO_IMAGE_VERSION}"
        -P ${MEMENTO_TESTING_DIR}/check_windows_program.cmake)
    set_tests_properties(${program}.windows_resources PROPERTIES ${MEMENTO_TEST_PROPERTIES})
  endif()
  memento_add_run_test(${program}.run.output PROGRAM ${program} STDOUT captured
    EXPECTED_LINES ${lines})
  if(CMAKE_HOST_UNIX)
    memento_add_run_test(${program}.run.waits_for_key PROGRAM ${program} STDOUT waiting
      EXPECTED_LINES ${lines})
  endif()
  foreach(mode IN LISTS MEMENTO_STDOUT_FAILURES)
    memento_add_run_test(${program}.run.stdout_${mode} PROGRAM ${program} STDOUT ${mode})
  endforeach()
endfunction()
