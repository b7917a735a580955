# The build behind the .deb: programs linked as Debian links its own, dynamically against the system's C and
# C++ runtimes, and compiled and linked with the flags Debian builds its packages with, every hardening
# feature on (stack protector, _FORTIFY_SOURCE, RELRO, BIND_NOW; GCC makes PIE by default).

option(MEMENTO_DEBIAN_PACKAGE "Build the .deb: dynamically linked programs with Debian's build flags" OFF)

if(MEMENTO_DEBIAN_PACKAGE)
  if(MEMENTO_STATIC_PROGRAMS)
    message(FATAL_ERROR "The .deb's programs are linked dynamically: set MEMENTO_STATIC_PROGRAMS=OFF")
  endif()
  memento_require_program(MEMENTO_DPKG_BUILDFLAGS dpkg-buildflags PACKAGE dpkg-dev
    FOR "gives Debian's build flags")
  # The Debian architecture the programs are built for, from the compiler's target (a cross build's too):
  # the .deb's, and the one whose flags are asked for, as Debian's own cross builds do through
  # dpkg-architecture. CC names the compiler, so that dpkg-architecture finds it agrees.
  find_program(MEMENTO_DPKG_ARCHITECTURE dpkg-architecture)
  if(NOT CMAKE_LIBRARY_ARCHITECTURE OR NOT MEMENTO_DPKG_ARCHITECTURE)
    message(FATAL_ERROR "The .deb's architecture comes from dpkg-architecture and the compiler's target, "
      "'${CMAKE_LIBRARY_ARCHITECTURE}' (apt-get install dpkg-dev)")
  endif()
  set(debian_host ${CMAKE_COMMAND} -E env CC=${CMAKE_C_COMPILER})
  execute_process(
    COMMAND ${debian_host} ${MEMENTO_DPKG_ARCHITECTURE} -t ${CMAKE_LIBRARY_ARCHITECTURE} -qDEB_HOST_ARCH
    OUTPUT_VARIABLE MEMENTO_DEB_HOST_ARCH OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  list(APPEND debian_host ${MEMENTO_DPKG_ARCHITECTURE} -a ${MEMENTO_DEB_HOST_ARCH} -c)
  # Run from the top of the sources, as Debian's builds are.
  foreach(kind IN ITEMS CPPFLAGS CFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
        ${debian_host} ${MEMENTO_DPKG_BUILDFLAGS} --get ${kind}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE debian_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  # dpkg-buildflags maps the top of the sources to "." only when its path holds no space (and it gives the
  # physical path, where the compiler may be told the path through a symbolic link): the build drops its
  # map and maps both paths of the top itself, each quoted as one argument of the shell's whatever it holds,
  # so that no source path reaches the programs' debug information and build ID, wherever the sources lie.
  foreach(kind IN ITEMS CPPFLAGS CFLAGS CXXFLAGS)
    string(REGEX REPLACE "(^| )-f(file|debug|macro)-prefix-map=[^ ]*" "" debian_${kind} "${debian_${kind}}")
  endforeach()
  file(REAL_PATH "${PROJECT_SOURCE_DIR}" physical_top)
  set(tops ${physical_top} ${PROJECT_SOURCE_DIR})
  list(REMOVE_DUPLICATES tops)
  foreach(top IN LISTS tops)
    string(REGEX REPLACE "([\\\"$`])" "\\\\\\1" top "${top}")
    string(APPEND debian_CPPFLAGS " \"-ffile-prefix-map=${top}=.\"")
  endforeach()
  message(STATUS "Debian's build flags for ${MEMENTO_DEB_HOST_ARCH}: "
    "${debian_CPPFLAGS} ${debian_CXXFLAGS} ${debian_LDFLAGS}")
  string(APPEND CMAKE_C_FLAGS " ${debian_CPPFLAGS} ${debian_CFLAGS}")
  string(APPEND CMAKE_CXX_FLAGS " ${debian_CPPFLAGS} ${debian_CXXFLAGS}")
  string(APPEND CMAKE_EXE_LINKER_FLAGS " ${debian_LDFLAGS}")
endif()
