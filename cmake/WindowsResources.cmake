# Windows resources of each program: a version block (description, version, product, copyright) and an
# embedded application manifest, from one template for both programs, filled in from the project. The PE
# header's image version is the project's major.minor. Only Windows builds get them; every build knows the
# version block's values, which the declarations' file gives the documents' check (Programs.cmake).

if(WIN32)
  enable_language(RC)
endif()
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE MEMENTO_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)
if(NOT MEMENTO_COPYRIGHT)
  message(FATAL_ERROR "LICENSE has no copyright line")
endif()

# memento_version_block_values(<program> <description>)
# Sets, in the caller's scope, what the template cmake/program.rc.in takes for <program>: MEMENTO_RC_NAME,
# MEMENTO_RC_DESCRIPTION, MEMENTO_RC_FILENAME (the .exe's name), MEMENTO_RC_VERSION_NUMBERS (the four
# numbers of FILEVERSION and PRODUCTVERSION, comma-separated); the others are PROJECT_NAME, PROJECT_VERSION
# and MEMENTO_COPYRIGHT.
macro(memento_version_block_values program description)
  set(MEMENTO_RC_NAME ${program})
  set(MEMENTO_RC_DESCRIPTION "${description}")
  set(MEMENTO_RC_FILENAME ${program}.exe)
  set(MEMENTO_RC_VERSION_NUMBERS
    ${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0)
endmacro()

# memento_add_program_resources(<program> DESCRIPTION <one line>)
# Gives the Windows program <program>.exe its resources, with <one line> saying what it shows.
function(memento_add_program_resources program)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DESCRIPTION" "")
  if(NOT WIN32)
    return()
  endif()
  memento_version_block_values(${program} "${arg_DESCRIPTION}")
  set(MEMENTO_RC_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/${program}.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/program.manifest.in ${MEMENTO_RC_MANIFEST} @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/program.rc.in ${CMAKE_CURRENT_BINARY_DIR}/${program}.rc @ONLY)
  if(CMAKE_RC_COMPILER MATCHES "windres")
    # windres runs its preprocessor through the shell, with the file names in the command line unquoted for
    # it: a folder name with a quote, a $ or a backtick would break it or run as a command. So it runs in
    # the resources' folder and is given only the file names, never a folder's. Its output is an object
    # file the linker takes as it is.
    set(object ${CMAKE_CURRENT_BINARY_DIR}/${program}.res.obj)
    add_custom_command(OUTPUT ${object}
      COMMAND ${CMAKE_RC_COMPILER} -O coff -i ${program}.rc -o ${program}.res.obj
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${program}.rc ${MEMENTO_RC_MANIFEST}
      COMMENT "Compiling the Windows resources of ${program}.exe"
      VERBATIM)
    set_source_files_properties(${object} PROPERTIES EXTERNAL_OBJECT TRUE GENERATED TRUE)
    target_sources(${program} PRIVATE ${object})
  else()
    target_sources(${program} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${program}.rc)
    # The resource compiler reads the manifest; a change to it must compile the resources again.
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${program}.rc PROPERTIES
      OBJECT_DEPENDS ${MEMENTO_RC_MANIFEST})
  endif()
  # The image version in the PE header. CMake's VERSION property would also rename the file after it, so the
  # option is given directly; for GNU ld among the libraries, which come after the 0.0 that CMake's link
  # rule gives, so that it is the last and wins. Visual Studio's linker would add a manifest of its own.
  if(MSVC)
    target_link_options(${program} PRIVATE /VERSION:${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR} /MANIFEST:NO)
  else()
    target_link_libraries(${program} PRIVATE
      -Wl,--major-image-version,${PROJECT_VERSION_MAJOR},--minor-image-version,${PROJECT_VERSION_MINOR})
  endif()
endfunction()
