# How the programs are linked: statically by default, so that a run loads no shared C++ runtime; only the
# code a program reaches, so that it carries no unused part of the runtime.

option(MEMENTO_STATIC_PROGRAMS "Link the programs statically" ON)

add_library(memento_program_link INTERFACE)
if(MEMENTO_STATIC_PROGRAMS)
  if(MSVC)
    # Visual Studio: the static C runtime, for every target, as GoogleTest's own build also uses it.
    set(CMAKE_MSVC_RUNTIME_LIBRARY "MultiThreaded$<$<CONFIG:Debug>:Debug>")
  else()
    target_link_options(memento_program_link INTERFACE -static)
  endif()
endif()

# GNU linkers keep every section of every object they pull in unless told to drop the unreferenced ones;
# a static program is about a fifth smaller without them. Visual Studio's linker drops them by default.
if(NOT MSVC)
  target_link_options(memento_program_link INTERFACE -Wl,--gc-sections)
endif()

# A Windows linker stamps each .exe with the time it was linked, so two builds of the same sources differ.
if(MINGW)
  target_link_options(memento_program_link INTERFACE -Wl,--no-insert-timestamp)
endif()
