# How the programs are linked. By default the C++ runtime (libstdc++) is linked into each program, so that a
# run loads no shared C++ runtime and relocates none of it; glibc stays the system's shared library on
# Linux, so that the programs meet its licence by being relinkable against any glibc, and so does GCC's
# unwinder, libgcc_s.so.1, which every glibc system with C++ has, while a Windows build links everything
# in, to need no DLL but Windows' own. Only the code a program reaches is
# kept, so that it carries no unused part of the runtime.

option(MEMENTO_STATIC_RUNTIME
  "Link the C++ runtime into the programs (on Windows the whole runtime); glibc and libgcc_s stay shared on Linux" ON)

# The newest glibc symbol version that the programs linked this way reference, so the oldest glibc they run
# on, when built on Debian 12 as releases are: its libstdc++.a needs glibc 2.34, whose libc holds the
# threads functions. GCC's unwinder linked in would need 2.35 (_dl_find_object); loaded from libgcc_s.so.1
# it is the system's own. doc/release.md names it, and the .tar.gz's test reads it back from the programs.
set(MEMENTO_MIN_GLIBC 2.34)

# The options that link a C++ program as the programs are linked: what memento_program_link gives each
# program, and what the test of a cross build's C library links with.
set(MEMENTO_PROGRAM_LINK_OPTIONS "")
if(MEMENTO_STATIC_RUNTIME)
  if(MSVC)
    # Visual Studio: the static C runtime, for every target, as GoogleTest's own build also uses it.
    set(CMAKE_MSVC_RUNTIME_LIBRARY "MultiThreaded$<$<CONFIG:Debug>:Debug>")
  elseif(WIN32)
    list(APPEND MEMENTO_PROGRAM_LINK_OPTIONS -static)
  else()
    # A shared library that the driver names but nothing uses (Clang's libm) is not loaded. libgcc stays
    # the driver's default for C++: its unwinder from the system's libgcc_s.so.1, the rest linked in.
    list(APPEND MEMENTO_PROGRAM_LINK_OPTIONS -static-libstdc++ -Wl,--as-needed)
  endif()
endif()

# GNU linkers keep every section of every object they pull in unless told to drop the unreferenced ones;
# a program is much smaller without them. Visual Studio's linker drops them by default.
if(NOT MSVC)
  list(APPEND MEMENTO_PROGRAM_LINK_OPTIONS -Wl,--gc-sections)
endif()

# A Windows linker stamps each .exe with the time it was linked, so two builds of the same sources differ.
if(MINGW)
  list(APPEND MEMENTO_PROGRAM_LINK_OPTIONS -Wl,--no-insert-timestamp)
endif()

add_library(memento_program_link INTERFACE)
target_link_options(memento_program_link INTERFACE ${MEMENTO_PROGRAM_LINK_OPTIONS})
