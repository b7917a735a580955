# The build behind the .deb, which debian/rules configures through debhelper: programs linked as Debian links
# its own, dynamically against the system's C and C++ runtimes, with the flags that dpkg-buildflags gives
# (hardening among them), and the documents installed under the names that dh gives them.

option(MEMENTO_DEBIAN_PACKAGE "Build for the .deb (debian/rules): linked dynamically, documents as dh installs them" OFF)

if(MEMENTO_DEBIAN_PACKAGE)
  if(MEMENTO_STATIC_RUNTIME)
    message(FATAL_ERROR "The .deb's programs are linked dynamically: set MEMENTO_STATIC_RUNTIME=OFF")
  endif()
  # dpkg-buildflags writes every source path relative to the top of the sources (-ffile-prefix-map), but
  # leaves that out when the path holds a space or another character outside its safe set, and names only
  # the physical top, where the compiler may be told the path through a symbolic link. Both paths of the top
  # are mapped here, so that the programs hold the same bytes wherever the sources lie.
  get_filename_component(physical_top "${PROJECT_SOURCE_DIR}" REALPATH)
  set(tops ${physical_top} ${PROJECT_SOURCE_DIR})
  list(REMOVE_DUPLICATES tops)
  foreach(top IN LISTS tops)
    add_compile_options("-ffile-prefix-map=${top}=.")
  endforeach()
endif()
