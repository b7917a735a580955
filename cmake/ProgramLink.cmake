# How the programs are linked: statically by default, so that a run loads no shared C++ runtime.

option(MEMENTO_STATIC_PROGRAMS "Link the programs statically" ON)

add_library(memento_program_link INTERFACE)
if(MEMENTO_STATIC_PROGRAMS AND NOT MSVC)
  target_link_options(memento_program_link INTERFACE -static)
endif()
