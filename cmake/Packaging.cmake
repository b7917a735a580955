# What a release holds and how CPack packs it: both programs with the README and the licence, as a .tar.gz
# and a .deb from a native build, and as a .zip with one top folder from a Windows build. Every packaged
# program is stripped.

include(GNUInstallDirs)

if(WIN32)
  # A Windows release is one folder: the programs beside their README and licence.
  set(MEMENTO_INSTALL_BINDIR .)
  set(MEMENTO_INSTALL_DOCDIR .)
else()
  set(MEMENTO_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})
  set(MEMENTO_INSTALL_DOCDIR ${CMAKE_INSTALL_DOCDIR})
endif()
install(TARGETS switchsave fightersave RUNTIME DESTINATION ${MEMENTO_INSTALL_BINDIR})
install(FILES README.md LICENSE DESTINATION ${MEMENTO_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "the ${PROJECT_NAME} authors")
set(CPACK_PACKAGE_CONTACT "the ${PROJECT_NAME} authors" CACHE STRING
  "Who answers for the packages: the .deb's maintainer, best as Name <address>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION [[
switchsave switches a text state on, then off, and back on from a kept
snapshot; fightersave changes a game fighter's life, attack and defense,
then restores them from a snapshot. Each is a worked example of the
Memento design pattern: the object's state is captured in a snapshot, a
keeper holds the snapshot without looking inside, and the object later
goes back to it. The programs print Chinese labels as GBK (code page 936)
bytes, wait for Enter and exit.]])
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
# The name of a .tar.gz or .zip, and of the one folder it holds.
if(WIN32)
  set(package_file_name ${PROJECT_NAME}-${PROJECT_VERSION}-win64)
else()
  set(package_file_name ${PROJECT_NAME}-${PROJECT_VERSION}-${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR})
endif()
set(CPACK_PACKAGE_FILE_NAME ${package_file_name})
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CHECKSUM SHA256)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR TGZ)
  find_program(MEMENTO_DPKG dpkg)
  if(MEMENTO_DPKG)
    list(APPEND CPACK_GENERATOR DEB)
    execute_process(COMMAND ${MEMENTO_DPKG} --print-architecture
      OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  endif()
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# Linked statically, the programs need no other package.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)

# Read by cpack when it packs: dates every file in a package by the last commit.
configure_file(${CMAKE_CURRENT_LIST_DIR}/CPackProjectConfig.cmake.in
  ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake)

include(CPack)

# The release as a user meets it: each package unpacked and its programs run, and the programs built again
# elsewhere. Releases are made from statically linked builds, so only those have these tests.
if(BUILD_TESTING AND MEMENTO_STATIC_PROGRAMS)
  set(top ${package_file_name})
  if(WIN32)
    memento_add_package_test(release.zip GENERATOR ZIP
      FILES ${top}/switchsave.exe ${top}/fightersave.exe ${top}/README.md ${top}/LICENSE)
  else()
    memento_add_package_test(release.tar_gz GENERATOR TGZ
      FILES ${top}/bin/switchsave ${top}/bin/fightersave
        ${top}/share/doc/${PROJECT_NAME}/README.md ${top}/share/doc/${PROJECT_NAME}/LICENSE)
    if(MEMENTO_DPKG)
      memento_add_package_test(release.deb GENERATOR DEB
        FILES usr/bin/switchsave usr/bin/fightersave
          usr/share/doc/${PROJECT_NAME}/README.md usr/share/doc/${PROJECT_NAME}/LICENSE
        DEB_FIELDS Package=${PROJECT_NAME} Version=${PROJECT_VERSION}
          Architecture=${CPACK_DEBIAN_PACKAGE_ARCHITECTURE} Section=misc)
    endif()
  endif()
  memento_add_reproducible_test(release.reproducible)
endif()
