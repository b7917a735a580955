# Cross-builds Linux programs for another architecture with Debian's cross compilers, against Debian's own
# C library of that architecture (libc6-dev:ARCH, installed through multiarch), and runs them under qemu's
# user-mode emulation. Read from an architecture's own toolchain file, which sets first:
#   MEMENTO_CROSS_TRIPLET    the GNU triplet, the cross compilers' prefix and the multiarch folder
#                            (aarch64-linux-gnu)
#   MEMENTO_CROSS_PROCESSOR  CMAKE_SYSTEM_PROCESSOR, and the name of the qemu that runs it (aarch64)
#   MEMENTO_CROSS_DEBIAN     Debian's name of the architecture (arm64)
#
# The cross compilers come with a C library of their own, in /usr/TRIPLET, and search it first.
# That copy is not updated with Debian's stable releases, so the programs are compiled and linked against
# the multiarch one instead, headers and libraries alike, as a Debian system of that architecture builds and
# runs them: its headers replace the cross copy's in the compiler's own search list, and its folder is
# searched first for the start files and libraries. The C++ runtime and the compiler's own files stay the
# compiler's.
foreach(parameter IN ITEMS MEMENTO_CROSS_TRIPLET MEMENTO_CROSS_PROCESSOR MEMENTO_CROSS_DEBIAN)
  if(NOT ${parameter})
    message(FATAL_ERROR "${CMAKE_CURRENT_LIST_FILE}: set ${parameter} in the architecture's toolchain file")
  endif()
endforeach()
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${MEMENTO_CROSS_PROCESSOR})
set(CMAKE_LIBRARY_ARCHITECTURE ${MEMENTO_CROSS_TRIPLET})

# Read before the project's own modules: it brings the one check that a required program is there.
include(${CMAKE_CURRENT_LIST_DIR}/../RequireProgram.cmake)
memento_require_program(MEMENTO_CROSS_CXX ${MEMENTO_CROSS_TRIPLET}-g++ PACKAGE g++-${MEMENTO_CROSS_TRIPLET}
  FOR "cross-compiles the ${MEMENTO_CROSS_DEBIAN} programs")
memento_require_program(MEMENTO_CROSS_QEMU qemu-${MEMENTO_CROSS_PROCESSOR}-static PACKAGE qemu-user-static
  FOR "runs the tests")
# The multiarch C library and the run-time libraries that the programs and tests load.
set(MEMENTO_TARGET_LIBC_DIR /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE})
foreach(file IN ITEMS ${MEMENTO_TARGET_LIBC_DIR}/Scrt1.o ${MEMENTO_TARGET_LIBC_DIR}/libc.so
    ${MEMENTO_TARGET_LIBC_DIR}/libstdc++.so.6
    /usr/include/${CMAKE_LIBRARY_ARCHITECTURE}/bits/libc-header-start.h)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "${file} not found, which the ${MEMENTO_CROSS_DEBIAN} build links or runs against "
      "(dpkg --add-architecture ${MEMENTO_CROSS_DEBIAN} && apt-get update && apt-get install "
      "libc6-dev:${MEMENTO_CROSS_DEBIAN} libstdc++6:${MEMENTO_CROSS_DEBIAN})")
  endif()
endforeach()
# The package that must give the C library, and those of the cross copy, which must give none of it; a test
# checks both (python/memento/check_libc.py).
set(MEMENTO_LIBC_PACKAGE libc6-dev:${MEMENTO_CROSS_DEBIAN})
set(MEMENTO_REFUSED_LIBC_PACKAGES libc6-dev-${MEMENTO_CROSS_DEBIAN}-cross libc6-${MEMENTO_CROSS_DEBIAN}-cross
  linux-libc-dev-${MEMENTO_CROSS_DEBIAN}-cross)
set(CMAKE_C_COMPILER ${MEMENTO_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${MEMENTO_CROSS_CXX})

# memento_multiarch_includes(<var> <language>)
# Sets <var> to -nostdinc and the compiler's own header search list for <language> (c or c++), in its order,
# with the cross C library's folder left out: the multiarch folders that follow it in the list then give
# the C library's headers. The list is read from the compiler's words, which the C locale keeps English
# whatever LANG, LC_ALL and LANGUAGE say.
function(memento_multiarch_includes var language)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${MEMENTO_CROSS_CXX} -x ${language} -E -v -
    INPUT_FILE /dev/null OUTPUT_QUIET ERROR_VARIABLE log COMMAND_ERROR_IS_FATAL ANY)
  if(NOT log MATCHES "#include <...> search starts here:\n(.*)\nEnd of search list")
    message(FATAL_ERROR "${MEMENTO_CROSS_CXX} gives no header search list:\n${log}")
  endif()
  string(REGEX REPLACE "\n" ";" folders "${CMAKE_MATCH_1}")
  set(flags -nostdinc)
  set(multiarch "")
  foreach(folder IN LISTS folders)
    string(STRIP "${folder}" folder)
    cmake_path(NORMAL_PATH folder)
    if(folder STREQUAL "/usr/${MEMENTO_CROSS_TRIPLET}/include")
      continue()
    endif()
    if(folder MATCHES "^/usr/include(/${MEMENTO_CROSS_TRIPLET})?$")
      list(APPEND multiarch ${folder})
    endif()
    list(APPEND flags -isystem ${folder})
  endforeach()
  if(NOT multiarch STREQUAL "/usr/include/${MEMENTO_CROSS_TRIPLET};/usr/include")
    message(FATAL_ERROR "${MEMENTO_CROSS_CXX} does not search the multiarch headers last:\n${log}")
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

# The tests run each program under user-mode emulation, with the host's multiarch libraries, whose loader
# lies where a system of that architecture has it: under /, the root of its files.
set(CMAKE_CROSSCOMPILING_EMULATOR ${MEMENTO_CROSS_QEMU} -L /)

# Programs such as the emulator come from the host; no libraries or packages are looked for.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
