# What a release holds and how CPack packs it: both programs with their documents, as a .tar.gz from the
# native build that links the C++ runtime in and loads glibc, and as a .zip with one top folder from a
# Windows build. Every packaged program is stripped. The .deb is made by dpkg-buildpackage from debian/,
# whose build (MEMENTO_DEBIAN_PACKAGE) uses only the install rules here.

include(GNUInstallDirs)
# Folders that an install makes are 0755 under any umask that leaves those bits, 0002 among them; install()
# sets the files' modes itself, 0644 and 0755 for programs. (What cpack packs is made so under any umask, by
# packaging/normalize_staging.cmake.)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(MEMENTO_DOC_DIR ${PROJECT_BINARY_DIR}/doc)
# The documents are written by Python (python/memento): the pages read as Markdown.
include(${PROJECT_SOURCE_DIR}/python/Python.cmake)
memento_require_python_module(markdown_it PACKAGE python3-markdown-it)
# The newest release that CHANGELOG.md records, `## VERSION (YYYY-MM-DD HH:MM UTC)`: its date goes into the
# manual pages, and its time dates every CPack package unless SOURCE_DATE_EPOCH is set.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md newest REGEX "^## [0-9.]+ \\(" LIMIT_COUNT 1)
if(NOT newest MATCHES "^## [0-9.]+ \\((([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])) ([0-9][0-9]):([0-9][0-9]) UTC\\)$")
  message(FATAL_ERROR "CHANGELOG.md's newest release has no heading `## VERSION (YYYY-MM-DD HH:MM UTC)`: ${newest}")
endif()
set(MEMENTO_RELEASE_DATE ${CMAKE_MATCH_1})
# Its time in seconds since 1970: the days since 1970-01-01, with years counted from March, so that a leap
# day is the last day of its year.
set(year ${CMAKE_MATCH_2})
math(EXPR month "${CMAKE_MATCH_3}")
math(EXPR day "${CMAKE_MATCH_4}")
math(EXPR minutes "${CMAKE_MATCH_5} * 60 + ${CMAKE_MATCH_6}")
if(month LESS_EQUAL 2)
  math(EXPR year "${year} - 1")
  math(EXPR month "${month} + 12")
endif()
math(EXPR days "365 * ${year} + ${year} / 4 - ${year} / 100 + ${year} / 400 + (153 * (${month} - 3) + 2) / 5 + ${day} - 719469")
math(EXPR MEMENTO_RELEASE_TIME "${days} * 86400 + ${minutes} * 60")
if(BUILD_TESTING)
  # The checks themselves, and the pages and Windows text as written, against small documents with each
  # fault.
  foreach(name IN ITEMS shipped_page diagrams)
    add_test(NAME packaging.${name}
      COMMAND ${MEMENTO_PYTHON_RUN} -m unittest discover -s ${CMAKE_CURRENT_LIST_DIR}/tests -p test_${name}.py)
  endforeach()
endif()

# The programs, as each folder declares them (memento_program, cmake/Programs.cmake).
get_property(programs GLOBAL PROPERTY memento_programs)
if(WIN32)
  # A Windows release is one folder: the programs beside their documents.
  set(MEMENTO_INSTALL_BINDIR .)
  set(MEMENTO_INSTALL_DOCDIR .)
else()
  set(MEMENTO_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})
  set(MEMENTO_INSTALL_DOCDIR ${CMAKE_INSTALL_DOCDIR})
endif()
install(TARGETS ${programs} RUNTIME DESTINATION ${MEMENTO_INSTALL_BINDIR})

# Others' code in the programs, and the notices that cover it, by the kind of package the build makes
# programs for (packaging/linked.txt); a build with Visual Studio's tools writes no GNU link map.
set(MEMENTO_NOTICES "")
include(${CMAKE_CURRENT_LIST_DIR}/Notices.cmake)
if(MEMENTO_DEBIAN_PACKAGE)
  memento_notices(MEMENTO_NOTICES KIND deb PROGRAMS ${programs})
elseif(MEMENTO_STATIC_RUNTIME AND WIN32 AND NOT MSVC)
  memento_notices(MEMENTO_NOTICES KIND zip LICENCE_FILE LICENSE.txt PROGRAMS ${programs})
elseif(MEMENTO_STATIC_RUNTIME AND NOT WIN32)
  memento_notices(MEMENTO_NOTICES KIND tar.gz LICENCE_FILE LICENSE PROGRAMS ${programs})
endif()

include(${CMAKE_CURRENT_LIST_DIR}/Documents.cmake)

# The .deb is packed by dh from what the install rules above put in place; nothing below applies to it.
if(MEMENTO_DEBIAN_PACKAGE)
  return()
endif()

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "the ${PROJECT_NAME} authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# The package's long description is debian/control's alone: the .tar.gz and the .zip show none.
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
endif()

# CPack's .tar.gz and .zip record the packer's owner, modes, file order and local time. Where the releases are made, on a Linux host, cpack first sets the modes
# of what it packs to 0755 and 0644 (packaging/normalize_staging.cmake), then rewrites each package as
# Debian's are, before it writes their .sha256 (packaging/normalize_archives.cmake). A build on Windows
# itself packs as CPack does.
if(CMAKE_HOST_UNIX)
  if(WIN32)
    memento_require_program(MEMENTO_STRIP_NONDETERMINISM strip-nondeterminism PACKAGE strip-nondeterminism
      FOR "normalises the .zip")
    set(CPACK_MEMENTO_STRIP_NONDETERMINISM ${MEMENTO_STRIP_NONDETERMINISM})
  else()
    memento_require_program(MEMENTO_TAR tar PACKAGE tar FOR "normalises the .tar.gz")
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${MEMENTO_TAR} --version OUTPUT_VARIABLE tar_version ERROR_QUIET)
    if(NOT tar_version MATCHES "GNU tar")
      message(FATAL_ERROR "${MEMENTO_TAR} is not GNU tar, which normalises the .tar.gz (apt-get install tar)")
    endif()
    memento_require_program(MEMENTO_GZIP gzip PACKAGE gzip FOR "normalises the .tar.gz")
    set(CPACK_MEMENTO_TAR ${MEMENTO_TAR})
    set(CPACK_MEMENTO_GZIP ${MEMENTO_GZIP})
  endif()
  memento_require_program(MEMENTO_CHMOD chmod PACKAGE coreutils FOR "sets the packed files' modes")
  set(CPACK_MEMENTO_CHMOD ${MEMENTO_CHMOD})
  set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/normalize_staging.cmake)
  list(APPEND CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/normalize_archives.cmake)
endif()

# Read by cpack when it packs: dates every file in a package by the newest release.
configure_file(${CMAKE_CURRENT_LIST_DIR}/CPackProjectConfig.cmake.in
  ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake)

include(CPack)

if(BUILD_TESTING)
  include(${CMAKE_CURRENT_LIST_DIR}/tests/PackageTests.cmake)
endif()

# The release as a user meets it: each package unpacked and its programs run, and the programs built again
# elsewhere. CPack's releases are made from the builds that link the C++ runtime in, so only those have these
# tests; the .deb's are debian/tests, run by autopkgtest on the installed package.
if(BUILD_TESTING AND MEMENTO_STATIC_RUNTIME)
  set(top ${package_file_name})
  if(WIN32)
    # The documents beside the programs, each a .txt that Notepad opens and shows line by line, and the
    # guide's HTML pages with their pictures, which a double click opens in the browser.
    list(TRANSFORM programs APPEND .exe OUTPUT_VARIABLE program_files)
    list(TRANSFORM program_files PREPEND ${top}/)
    list(TRANSFORM MEMENTO_GUIDE_HTML PREPEND ${top}/ OUTPUT_VARIABLE html_files)
    list(TRANSFORM MEMENTO_DIAGRAM_FILES PREPEND ${top}/ OUTPUT_VARIABLE diagram_files)
    memento_add_package_test(release.zip GENERATOR ZIP LINKAGE windows WINDOWS_TEXT
      FILES ${program_files} ${top}/LICENSE.txt ${top}/CHANGELOG.txt
        ${top}/THIRD-PARTY-NOTICES.txt ${top}/README.txt ${top}/README.zh-CN.txt ${top}/memento.txt
        ${top}/memento.zh-CN.txt ${top}/answers.txt ${top}/answers.zh-CN.txt ${html_files} ${diagram_files})
  else()
    # The pages in share/doc, the guide's HTML pages and their pictures.
    list(TRANSFORM MEMENTO_PAGES REPLACE "^.*/" "" OUTPUT_VARIABLE pages)
    list(APPEND pages ${MEMENTO_GUIDE_HTML} ${MEMENTO_DIAGRAM_FILES})
    list(TRANSFORM pages PREPEND ${top}/share/doc/${PROJECT_NAME}/)
    # The glibc floor is a release's, made on Debian 12, whose libstdc++.a was built against its glibc 2.36;
    # another system's is built against its own glibc and needs what that one has (Debian 13's 2.41 gives
    # 2.38), so there the test reports the floor instead of failing a user's build on it.
    # The check is quiet: its outcome is a question answered, not a failure.
    include(CheckCXXSourceCompiles)
    set(CMAKE_REQUIRED_QUIET ON)
    check_cxx_source_compiles("#include <features.h>\n#if __GLIBC__ != 2 || __GLIBC_MINOR__ != 36\n#error\n#endif\nint main() {}"
      MEMENTO_RELEASE_GLIBC)
    set(floor "")
    if(MEMENTO_RELEASE_GLIBC)
      set(floor MIN_GLIBC ${MEMENTO_MIN_GLIBC})
    endif()
    # Each program and its manual page.
    set(program_files "")
    foreach(program IN LISTS programs)
      list(APPEND program_files ${top}/bin/${program} ${top}/share/man/man1/${program}.1)
    endforeach()
    memento_add_package_test(release.tar_gz GENERATOR TGZ LINKAGE glibc-only ${floor}
      FILES ${program_files}
        ${top}/share/doc/${PROJECT_NAME}/LICENSE ${top}/share/doc/${PROJECT_NAME}/CHANGELOG.md
        ${top}/share/doc/${PROJECT_NAME}/THIRD-PARTY-NOTICES.txt ${pages})
  endif()
  memento_add_reproducible_test(release.reproducible)
endif()
