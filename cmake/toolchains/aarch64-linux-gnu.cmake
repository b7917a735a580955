# Cross-builds 64-bit ARM (arm64) Linux programs with Debian's aarch64-linux-gnu compilers, against Debian's
# own arm64 C library (libc6-dev:arm64, installed through multiarch), and runs them under qemu-aarch64.
#
# The cross compilers come with a C library of their own, in /usr/aarch64-linux-gnu, and search it first.
# That copy is not updated with Debian's stable releases, so the programs are compiled and linked against
# the multiarch one instead, headers and libraries alike, as an arm64 Debian system builds and runs them:
# its headers replace the cross copy's in the compiler's own search list, and its folder is searched first
# for the start files and libraries. The C++ runtime and the compiler's own files stay the compiler's.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Read before the project's own modules: it brings the one check that a required program is there.
include(${CMAKE_CURRENT_LIST_DIR}/../RequireProgram.cmake)
memento_require_program(MEMENTO_AARCH64_CXX aarch64-linux-gnu-g++ PACKAGE g++-aarch64-linux-gnu
  FOR "cross-compiles the arm64 programs")
memento_require_program(MEMENTO_QEMU_AARCH64 qemu-aarch64-static PACKAGE qemu-user-static FOR "runs the tests")
# The multiarch C library and the run-time libraries that the programs and tests load.
set(MEMENTO_TARGET_LIBC_DIR /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE})
foreach(file IN ITEMS ${MEMENTO_TARGET_LIBC_DIR}/Scrt1.o ${MEMENTO_TARGET_LIBC_DIR}/libc.so
    ${MEMENTO_TARGET_LIBC_DIR}/libstdc++.so.6 /usr/include/${CMAKE_LIBRARY_ARCHITECTURE}/bits/libc-header-start.h)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "${file} not found, which the arm64 build links or runs against "
      "(dpkg --add-architecture arm64 && apt-get update && apt-get install libc6-dev:arm64 libstdc++6:arm64)")
  endif()
endforeach()
# The package that must give the C library, and those of the cross copy, which must give none of it; a test
# checks both (testing/check_libc.cmake).
set(MEMENTO_LIBC_PACKAGE libc6-dev:arm64)
set(MEMENTO_REFUSED_LIBC_PACKAGES libc6-dev-arm64-cross libc6-arm64-cross linux-libc-dev-arm64-cross)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER ${MEMENTO_AARCH64_CXX})

# memento_multiarch_includes(<var> <language>)
# Sets <var> to -nostdinc and the compiler's own header search list for <language> (c or c++), in its order,
# with the cross C library's folder left out: the multiarch folders that follow it in the list then give
# the C library's headers. The list is read from the compiler's words, which the C locale keeps English
# whatever LANG, LC_ALL and LANGUAGE say.
function(memento_multiarch_includes var language)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${MEMENTO_AARCH64_CXX} -x ${language} -E -v -
    INPUT_FILE /dev/null OUTPUT_QUIET ERROR_VARIABLE log COMMAND_ERROR_IS_FATAL ANY)
  if(NOT log MATCHES "#include <...> search starts here:\n(.*)\nEnd of search list")
    message(FATAL_ERROR "${MEMENTO_AARCH64_CXX} gives no header search list:\n${log}")
  endif()
  string(REGEX REPLACE "\n" ";" folders "${CMAKE_MATCH_1}")
  set(flags -nostdinc)
  set(multiarch "")
  foreach(folder IN LISTS folders)
    string(STRIP "${folder}" folder)
    cmake_path(NORMAL_PATH folder)
    if(folder STREQUAL "/usr/aarch64-linux-gnu/include")
      continue()
    endif()
    if(folder MATCHES "^/usr/include(/aarch64-linux-gnu)?$")
      list(APPEND multiarch ${folder})
    endif()
    list(APPEND flags -isystem ${folder})
  endforeach()
  if(NOT multiarch STREQUAL "/usr/include/aarch64-linux-gnu;/usr/include")
    message(FATAL_ERROR "${MEMENTO_AARCH64_CXX} does not search the multiarch headers last:\n${log}")
  endif()
  list(JOIN flags " " flags)
  set(${var} "${flags}" PARENT_SCOPE)
endfunction()

memento_multiarch_includes(memento_c_includes c)
memento_multiarch_includes(memento_cxx_includes c++)
set(CMAKE_C_FLAGS_INIT "${memento_c_includes}")
set(CMAKE_CXX_FLAGS_INIT "${memento_cxx_includes}")
# A -B folder comes first for the start files (crt1.o, crti.o, ...) and, as a -L, for the libraries.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-B${MEMENTO_TARGET_LIBC_DIR}/")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-B${MEMENTO_TARGET_LIBC_DIR}/")

# The tests run each program under user-mode emulation, with the host's multiarch arm64 libraries, whose
# loader lies where an arm64 system has it: under /, the root of the arm64 files.
set(CMAKE_CROSSCOMPILING_EMULATOR ${MEMENTO_QEMU_AARCH64} -L /)

# Programs such as the emulator come from the host; no libraries or packages are looked for.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
