# Cross-builds 64-bit Windows console programs with MinGW-w64's POSIX thread-model compilers, which
# GoogleTest needs (the win32 thread model lacks the threading it uses).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# Read before the project's own modules: it brings the one check that a required program is there.
include(${CMAKE_CURRENT_LIST_DIR}/../RequireProgram.cmake)
memento_require_program(MEMENTO_MINGW_CXX x86_64-w64-mingw32-g++-posix PACKAGE g++-mingw-w64-x86-64
  FOR "cross-compiles the Windows programs")
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER ${MEMENTO_MINGW_CXX})
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Headers and libraries come from the cross sysroot only; programs such as Wine come from the host.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
