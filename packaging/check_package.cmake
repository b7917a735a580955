# Makes one release package and checks it as a user would meet it: unpacked into a fresh folder it holds
# exactly the expected files, and each program in it runs from there with every byte of its output as
# expected, carries no symbol table and is linked as that package's programs must be; cpack has written its
# bill of materials beside it.
#
#   cmake -DCPACK=<cpack> -DBUILD_DIR=<build> -DGENERATOR=<TGZ|DEB|ZIP> -DWORK_DIR=<folder>
#         -DFILES=<path>,<path>... -DEXPECTED_<program>=<hex>,<hex>... [-DEMULATOR=<command;args>]
#         -DNEWLINE=<hex> -DOBJDUMP=<objdump> -DOBJCOPY=<objcopy> -DTESTING_DIR=<testing> -DLINKAGE=<how>
#         [-DMIN_GLIBC=<x.y>]
#         [-DGZIPPED=<path>,...] [-DDEB_FIELDS=<Field>=<value>,...] [-DDEB_DEPENDS=<regex>]
#         [-DDEB_CHANGELOG=<path>] [-DLINTIAN=<lintian>]
#         [-DRESOURCE_READER=<file.exe> -DRESOURCES_<program>=<file>... -DIMAGE_VERSION=<major.minor>]
#         -P check_package.cmake
#
# FILES are the paths, relative to the unpacked package, of every file it must hold and of nothing else. A
# file named <name>, or <name>.exe, with EXPECTED_<name> is a program; its output must be those lines.
# LINKAGE says how each program must be linked:
#   glibc    an ELF program with an interpreter (the dynamic loader) whose NEEDED libraries are exactly
#            libc.so.6 and GCC's unwinder libgcc_s.so.1, and the loader itself if named, with the C++
#            runtime linked in; the newest GLIBC_x.y symbol version it references, the oldest glibc it runs
#            on, is MIN_GLIBC, or when MIN_GLIBC is empty is only reported;
#   debian   as Debian links: a position-independent ELF program loading the system's C and C++ runtimes,
#            its relocations read-only (RELRO) and all bound at start (BIND_NOW);
#   windows  a .exe that imports only Windows' own DLLs (TESTING_DIR/check_imports.cmake), and whose
#            resources, as RESOURCE_READER reads them under EMULATOR, are those in RESOURCES_<name> and
#            those TESTING_DIR/check_windows_resources.cmake asks for, with image version IMAGE_VERSION.
# GZIPPED files must be compressed as gzip -9n does: best level, no name, no time. Every relative link in a
# Markdown page among FILES (.md, or .md.gz) must lead to a file or folder that the package holds.
# For a .deb: DEB_FIELDS are control fields that it must carry with those values; its Maintainer must be
# Name <address>; its Depends must match DEB_DEPENDS, or be absent without it; the Debian changelog at
# DEB_CHANGELOG must read as one whose newest entry is the package's version, signed by its maintainer; and
# LINTIAN, given, must report no tag at all, of any severity.
cmake_minimum_required(VERSION 3.25)
# objdump, dpkg-deb, dpkg-parsechangelog and lintian speak the caller's language otherwise; this reads them.
set(ENV{LC_ALL} C)
# The tools that read or write the package's files run in a UTF-8 C locale instead: in the C locale cpack
# and cmake -E tar cannot name a file whose path holds Chinese characters (and say nothing of it). There,
# LANGUAGE would translate their messages, as it does not in the C locale.
set(utf8 ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 --unset=LANGUAGE)

file(REMOVE_RECURSE "${WORK_DIR}")
set(package_dir "${WORK_DIR}/package")
set(unpacked "${WORK_DIR}/unpacked")
file(MAKE_DIRECTORY "${unpacked}")

execute_process(COMMAND ${utf8} ${CPACK} -G ${GENERATOR} -B ${package_dir}
  WORKING_DIRECTORY ${BUILD_DIR} OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack -G ${GENERATOR} failed:\n${log}")
endif()
file(GLOB packages LIST_DIRECTORIES false "${package_dir}/*.deb" "${package_dir}/*.tar.gz" "${package_dir}/*.zip")
list(LENGTH packages count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one package in ${package_dir}, found: ${packages}")
endif()
message(STATUS "package: ${packages}")
if(NOT EXISTS "${packages}.cdx.json")
  message(FATAL_ERROR "cpack wrote no bill of materials ${packages}.cdx.json")
endif()

if(GENERATOR STREQUAL "DEB")
  execute_process(COMMAND ${utf8} dpkg-deb -x ${packages} ${unpacked} COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "," ";" fields "${DEB_FIELDS}")
  foreach(field IN LISTS fields)
    string(REGEX REPLACE "=.*" "" name "${field}")
    string(REGEX REPLACE "^[^=]*=" "" expected "${field}")
    execute_process(COMMAND dpkg-deb -f ${packages} ${name} OUTPUT_VARIABLE actual
      OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT actual STREQUAL expected)
      message(FATAL_ERROR "control field ${name} is '${actual}', expected '${expected}'")
    endif()
  endforeach()
  foreach(name IN ITEMS Depends Maintainer Version)
    execute_process(COMMAND dpkg-deb -f ${packages} ${name} OUTPUT_VARIABLE field_${name}
      OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  if(DEB_DEPENDS AND NOT field_Depends MATCHES "${DEB_DEPENDS}")
    message(FATAL_ERROR "Depends is '${field_Depends}', expected to match '${DEB_DEPENDS}'")
  elseif(NOT DEB_DEPENDS AND field_Depends)
    message(FATAL_ERROR "the package depends on other packages: ${field_Depends}")
  endif()
  if(NOT field_Maintainer MATCHES "^[^<>@]*[^<>@ ] <[^<>@ ]+@[^<>@ ]+\\.[^<>@ ]+>$")
    message(FATAL_ERROR "Maintainer is '${field_Maintainer}', not Name <address>")
  endif()
  message(STATUS "Depends: ${field_Depends}; Maintainer: ${field_Maintainer}")
  if(LINTIAN)
    # Every tag counts, informational and pedantic ones too; lintian says its other words on stderr.
    execute_process(COMMAND ${LINTIAN} -i -I -E --pedantic --tag-display-limit 0 ${packages}
      OUTPUT_VARIABLE tags ERROR_VARIABLE lintian_log RESULT_VARIABLE status)
    if(tags OR NOT status EQUAL 0)
      message(FATAL_ERROR "lintian (exit status ${status}) reports:\n${tags}${lintian_log}")
    endif()
    message(STATUS "lintian: no tag")
  endif()
else()
  execute_process(COMMAND ${utf8} ${CMAKE_COMMAND} -E tar xf ${packages} WORKING_DIRECTORY ${unpacked}
    COMMAND_ERROR_IS_FATAL ANY)
endif()

string(REPLACE "," ";" expected_files "${FILES}")
list(SORT expected_files)
file(GLOB_RECURSE actual_files LIST_DIRECTORIES false RELATIVE ${unpacked} "${unpacked}/*")
list(SORT actual_files)
if(NOT actual_files STREQUAL expected_files)
  message(FATAL_ERROR "the package holds other files than expected:\n"
    "expected: ${expected_files}\n"
    "actual:   ${actual_files}")
endif()

string(REPLACE "," ";" gzipped "${GZIPPED}")
foreach(file IN LISTS gzipped)
  # Magic, method deflate, no flags (so no name), no time, best compression, made on Unix.
  file(READ ${unpacked}/${file} header LIMIT 10 HEX)
  if(NOT header STREQUAL "1f8b0800000000000203")
    message(FATAL_ERROR "${file} is not compressed as gzip -9n does; its header is ${header}")
  endif()
endforeach()

# Every relative link of each page in the package leads to a file the package holds.
foreach(file IN LISTS expected_files)
  if(file MATCHES "\\.md\\.gz$")
    execute_process(COMMAND gzip -dc ${unpacked}/${file} OUTPUT_VARIABLE page COMMAND_ERROR_IS_FATAL ANY)
  elseif(file MATCHES "\\.md$")
    file(READ ${unpacked}/${file} page)
  else()
    continue()
  endif()
  get_filename_component(folder ${unpacked}/${file} DIRECTORY)
  # A link's target up to its anchor; an address (with a scheme) or an anchor alone is no file. The bracket
  # goes first: a CMake list does not split inside brackets.
  string(REPLACE "](" "<link>" page "${page}")
  string(REGEX MATCHALL "<link>[^)#:\n ]+[)#]" links "${page}")
  list(TRANSFORM links REPLACE "^<link>(.*).$" "\\1")
  foreach(link IN LISTS links)
    if(NOT EXISTS ${folder}/${link})
      message(FATAL_ERROR "${file} links to ${link}, which the package does not hold")
    endif()
  endforeach()
  list(LENGTH links count)
  message(STATUS "${file}: its ${count} links lead to files in the package")
endforeach()

if(DEB_CHANGELOG)
  set(changelog ${WORK_DIR}/changelog)
  execute_process(COMMAND gzip -dc ${unpacked}/${DEB_CHANGELOG} OUTPUT_FILE ${changelog} COMMAND_ERROR_IS_FATAL ANY)
  foreach(name IN ITEMS Version Maintainer)
    execute_process(COMMAND dpkg-parsechangelog -l ${changelog} -S ${name} OUTPUT_VARIABLE entry_${name}
      OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT entry_${name} STREQUAL field_${name})
      message(FATAL_ERROR "the changelog's newest entry gives ${name} '${entry_${name}}', the package '${field_${name}}'")
    endif()
  endforeach()
  message(STATUS "${DEB_CHANGELOG}: newest entry ${entry_Version}")
endif()

# memento_check_linkage(<program> <name>)
function(memento_check_linkage program name)
  if(LINKAGE STREQUAL "windows")
    execute_process(COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${OBJDUMP} -DPROGRAM=${program}
      -P ${TESTING_DIR}/check_imports.cmake COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${CMAKE_COMMAND} -DREADER=${RESOURCE_READER} "-DEMULATOR=${EMULATOR}"
      -DPROGRAM=${program} -DEXPECTED=${RESOURCES_${name}} -DIMAGE_VERSION=${IMAGE_VERSION} -DOBJDUMP=${OBJDUMP}
      -P ${TESTING_DIR}/check_windows_resources.cmake COMMAND_ERROR_IS_FATAL ANY)
    return()
  endif()
  execute_process(COMMAND ${OBJDUMP} -p ${program} OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "NEEDED +[^\r\n ]+" needed "${headers}")
  string(REGEX REPLACE "NEEDED +" "" needed "${needed}")
  if(LINKAGE STREQUAL "glibc")
    # The interpreter's path, such as /lib64/ld-linux-x86-64.so.2, is the whole .interp section, ended by a
    # NUL byte.
    set(interp_file ${WORK_DIR}/interp)
    file(REMOVE ${interp_file})
    execute_process(COMMAND ${OBJCOPY} -O binary --only-section=.interp ${program} ${interp_file}
      RESULT_VARIABLE status ERROR_QUIET)
    set(interpreter "")
    if(status EQUAL 0 AND EXISTS ${interp_file})
      file(STRINGS ${interp_file} interpreter LIMIT_COUNT 1)
    endif()
    if(NOT headers MATCHES "\n *INTERP " OR NOT interpreter MATCHES "^/[^ ]*/ld-[^ /]*\\.so\\.[0-9]+$")
      message(FATAL_ERROR "${program} has no interpreter, so it is not linked against the system's glibc "
        "(its .interp section holds '${interpreter}')")
    endif()
    get_filename_component(loader "${interpreter}" NAME)
    set(required libc.so.6 libgcc_s.so.1)
    set(others ${needed})
    list(REMOVE_ITEM others ${required} ${loader})
    set(missing ${required})
    list(REMOVE_ITEM missing ${needed})
    if(missing OR others)
      message(FATAL_ERROR "${program} should load only glibc and GCC's unwinder (${required}, and ${loader}); "
        "it loads: ${needed}")
    endif()
    execute_process(COMMAND ${OBJDUMP} -T ${program}
      OUTPUT_VARIABLE dynamic_symbols COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "GLIBC_[0-9]+(\\.[0-9]+)+" versions "${dynamic_symbols}")
    list(REMOVE_DUPLICATES versions)
    list(TRANSFORM versions REPLACE "^GLIBC_" "")
    set(newest 0)
    foreach(version IN LISTS versions)
      if(version VERSION_GREATER newest)
        set(newest ${version})
      endif()
    endforeach()
    if(MIN_GLIBC STREQUAL "")
      message(STATUS "${program} needs glibc ${newest}: built against another glibc than a release's, so "
        "not held to the release's floor")
    elseif(NOT newest VERSION_EQUAL MIN_GLIBC)
      message(FATAL_ERROR "${program} needs glibc ${newest} (its newest GLIBC_ symbol version), the README "
        "and MEMENTO_MIN_GLIBC say ${MIN_GLIBC}")
    endif()
    list(JOIN needed ", " loads)
    message(STATUS "${program}: loads ${loads}, needs glibc ${newest}")
  elseif(LINKAGE STREQUAL "debian")
    foreach(library IN ITEMS libc.so.6 libstdc++.so.6)
      if(NOT library IN_LIST needed)
        message(FATAL_ERROR "${program} does not load the system's ${library}; it loads: ${needed}")
      endif()
    endforeach()
    execute_process(COMMAND ${OBJDUMP} -f ${program} OUTPUT_VARIABLE file_headers COMMAND_ERROR_IS_FATAL ANY)
    if(NOT file_headers MATCHES "DYNAMIC")
      message(FATAL_ERROR "${program} is not position-independent:\n${file_headers}")
    endif()
    if(NOT headers MATCHES "\n *RELRO ")
      message(FATAL_ERROR "${program} has no read-only relocations (RELRO)")
    endif()
    # objdump gives the dynamic section's flags in hex: DF_BIND_NOW is 0x8 of FLAGS, DF_1_NOW 0x1 of FLAGS_1.
    set(bind_now 0)
    if(headers MATCHES "\n *FLAGS +(0x[0-9a-fA-F]+)")
      math(EXPR bind_now "${bind_now} | ((${CMAKE_MATCH_1} >> 3) & 0x1)")
    endif()
    if(headers MATCHES "\n *FLAGS_1 +(0x[0-9a-fA-F]+)")
      math(EXPR bind_now "${bind_now} | (${CMAKE_MATCH_1} & 0x1)")
    endif()
    if(NOT bind_now)
      message(FATAL_ERROR "${program} does not bind its symbols at start (BIND_NOW)")
    endif()
  else()
    message(FATAL_ERROR "unknown LINKAGE '${LINKAGE}'")
  endif()
endfunction()

set(programs_run 0)
foreach(file IN LISTS expected_files)
  # A program's file is its name, with .exe on Windows; a manual page of the same name is not one.
  get_filename_component(name ${file} NAME)
  string(REGEX REPLACE "\\.exe$" "" name "${name}")
  if(NOT DEFINED EXPECTED_${name})
    continue()
  endif()
  math(EXPR programs_run "${programs_run} + 1")
  execute_process(COMMAND ${CMAKE_COMMAND} "-DPROGRAM=${unpacked}/${file}" "-DEMULATOR=${EMULATOR}"
      -DSTDOUT=captured "-DEXPECTED_LINES=${EXPECTED_${name}}" "-DNEWLINE=${NEWLINE}"
      "-DWORK_DIR=${WORK_DIR}/run/${name}" -P ${TESTING_DIR}/run_program.cmake
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${file} from the package did not give its expected output")
  endif()
  # The symbol table, not the dynamic symbols that a dynamically linked program needs to run.
  execute_process(COMMAND ${OBJDUMP} -t ${unpacked}/${file} OUTPUT_VARIABLE symbols ERROR_VARIABLE symbols
    COMMAND_ERROR_IS_FATAL ANY)
  if(NOT symbols MATCHES "no symbols")
    string(SUBSTRING "${symbols}" 0 400 symbols)
    message(FATAL_ERROR "${file} in the package carries a symbol table:\n${symbols}")
  endif()
  memento_check_linkage(${unpacked}/${file} ${name})
  message(STATUS "${file}: exact output, no symbol table, linked ${LINKAGE}")
endforeach()
if(programs_run EQUAL 0)
  message(FATAL_ERROR "no program among the expected files: ${expected_files}")
endif()
