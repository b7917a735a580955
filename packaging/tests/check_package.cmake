# Makes one release package and checks it as a user would meet it: unpacked into a fresh folder it holds
# exactly the expected files, and each program in it runs from there with every byte of its output as
# expected, carries no symbol table and is linked as that package's programs must be.
#
#   cmake -DCPACK=<cpack> -DBUILD_DIR=<build> -DGENERATOR=<TGZ|ZIP> -DWORK_DIR=<folder>
#         -DFILES=<path>,<path>... -DEXPECTED_<program>=<hex>,<hex>... [-DEMULATOR=<command;args>]
#         -DNEWLINE=<hex> -DOBJDUMP=<objdump> -DREADELF=<readelf> -DTESTING_DIR=<testing> -DLINKAGE=<how>
#         -DPYTHON_RUN=<python3 with the memento module>
#         [-DMIN_GLIBC=<x.y>] [-DWINDOWS_TEXT=ON]
#         [-DRESOURCE_READER=<file.exe> -DRESOURCES_<program>=<file>... -DIMAGE_VERSION=<major.minor>]
#         -P check_package.cmake
#
# FILES are the paths, relative to the unpacked package, of every file it must hold and of nothing else. A
# file named <name>, or <name>.exe, with EXPECTED_<name> is a program; its output must be those lines.
# LINKAGE says how each program must be linked:
#   glibc-only  an ELF program with an interpreter (the dynamic loader) that loads only the system's glibc
#               and GCC's unwinder, with the C++ runtime linked in: its NEEDED libraries are exactly libc.so.6
#               and libgcc_s.so.1, and the loader itself if named; the newest GLIBC_x.y symbol version it
#               references, the oldest glibc it runs on, is MIN_GLIBC, or when MIN_GLIBC is empty is only
#               reported;
#   windows  a .exe that imports only Windows' own DLLs and whose resources, as RESOURCE_READER reads them
#            under EMULATOR, are those in RESOURCES_<name>, with image version IMAGE_VERSION, as
#            TESTING_DIR/check_windows_program.cmake checks them.
# Every relative link of a page in the package must lead to a file or folder that it holds, and its #part
# to a heading there. WINDOWS_TEXT says that every other file but the HTML pages and their .svg pictures is
# a document written for Notepad: named .txt (so a page is a .txt too), each line ended by CR LF, and, where
# it holds any character outside ASCII, UTF-8 after a byte order mark.
cmake_minimum_required(VERSION 3.25)
# objdump and readelf speak the caller's language otherwise; this reads them.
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
file(GLOB packages LIST_DIRECTORIES false "${package_dir}/*.tar.gz" "${package_dir}/*.zip")
list(LENGTH packages count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one package in ${package_dir}, found: ${packages}")
endif()
message(STATUS "package: ${packages}")

execute_process(COMMAND ${utf8} ${CMAKE_COMMAND} -E tar xf ${packages} WORKING_DIRECTORY ${unpacked}
  COMMAND_ERROR_IS_FATAL ANY)

string(REPLACE "," ";" expected_files "${FILES}")
list(SORT expected_files)
file(GLOB_RECURSE actual_files LIST_DIRECTORIES false RELATIVE ${unpacked} "${unpacked}/*")
list(SORT actual_files)
if(NOT actual_files STREQUAL expected_files)
  message(FATAL_ERROR "the package holds other files than expected:\n"
    "expected: ${expected_files}\n"
    "actual:   ${actual_files}")
endif()

# In a package of Windows text, each document shows in Notepad as written: Notepad before Windows 10 breaks
# lines only at CR LF, and reads UTF-8 as such for sure only after a byte order mark.
if(WINDOWS_TEXT)
  foreach(file IN LISTS expected_files)
    get_filename_component(name ${file} NAME)
    string(REGEX REPLACE "\\.exe$" "" name "${name}")
    # A program, and the guide's HTML pages and their pictures, which a browser opens, are no Notepad text.
    if(DEFINED EXPECTED_${name} OR file MATCHES "\\.(html|svg)$")
      continue()
    endif()
    if(NOT file MATCHES "\\.txt$")
      message(FATAL_ERROR "${file} is not named .txt, so Windows opens it with no program")
    endif()
    # Read as bytes, in hex, each byte a pair after a space: file(READ) of text drops the CR before a LF.
    file(READ ${unpacked}/${file} hex HEX)
    string(REGEX REPLACE "(..)" " \\1" bytes "${hex}")
    string(REPLACE " 0d 0a" "" others "${bytes}")
    string(REGEX MATCHALL " 0[ad]" others "${others}")
    list(LENGTH others count)
    if(NOT count EQUAL 0)
      message(FATAL_ERROR "${file} has ${count} line ends that are LF or CR alone, not CR LF")
    endif()
    if(bytes MATCHES " [89a-f]" AND NOT hex MATCHES "^efbbbf")
      message(FATAL_ERROR "${file} holds characters outside ASCII but no byte order mark to say it is UTF-8")
    endif()
    message(STATUS "${file}: Windows text")
  endforeach()
endif()

# Every relative link and image of each page in the package leads to a file the package holds, and its
# #part to a heading there: doc/tests/docs.py --links, the one check of links.
execute_process(COMMAND ${PYTHON_RUN} ${CMAKE_CURRENT_LIST_DIR}/../../doc/tests/docs.py --links ${unpacked}
  RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${log}")
endif()
message(STATUS "${log}")

# memento_check_linkage(<program> <name>)
# Fails unless <program>, the file of the program <name>, is linked as LINKAGE says and carries no symbol
# table (for an ELF program, not the dynamic symbols that it needs to run).
function(memento_check_linkage program name)
  if(LINKAGE STREQUAL "windows")
    execute_process(COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${OBJDUMP} -DPROGRAM=${program}
      -DREADER=${RESOURCE_READER} "-DEMULATOR=${EMULATOR}" -DEXPECTED=${RESOURCES_${name}}
      -DIMAGE_VERSION=${IMAGE_VERSION}
      -P ${TESTING_DIR}/check_windows_program.cmake COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${OBJDUMP} -t ${program} OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
    if(NOT symbols MATCHES "no symbols")
      message(FATAL_ERROR "${program} carries a symbol table")
    endif()
    return()
  elseif(NOT LINKAGE STREQUAL "glibc-only")
    message(FATAL_ERROR "unknown LINKAGE '${LINKAGE}'")
  endif()
  # Its interpreter, sections, NEEDED libraries and the symbol versions it needs, in readelf's words.
  execute_process(COMMAND ${READELF} --wide -l -S -d -V ${program} OUTPUT_VARIABLE elf
    COMMAND_ERROR_IS_FATAL ANY)
  if(elf MATCHES "\\] \\.symtab ")
    message(FATAL_ERROR "${program} carries a symbol table")
  endif()
  if(NOT elf MATCHES "\\[Requesting program interpreter: /[^]]*/(ld-[^]/]*\\.so\\.[0-9]+)\\]")
    message(FATAL_ERROR "${program} has no interpreter, so it is not linked against the system's glibc")
  endif()
  set(loader ${CMAKE_MATCH_1})
  string(REGEX MATCHALL "\\(NEEDED\\)[^[]*\\[[^]]+\\]" needed "${elf}")
  list(TRANSFORM needed REPLACE "^.*\\[(.*)\\]$" "\\1")
  set(required libc.so.6 libgcc_s.so.1)
  set(others ${needed})
  list(REMOVE_ITEM others ${required} ${loader})
  set(missing ${required})
  list(REMOVE_ITEM missing ${needed})
  if(missing OR others)
    message(FATAL_ERROR "${program} should load only glibc and GCC's unwinder (${required}, and ${loader}); "
      "it loads: ${needed}")
  endif()
  string(REGEX MATCHALL "Name: GLIBC_[0-9.]+" versions "${elf}")
  list(TRANSFORM versions REPLACE "^Name: GLIBC_" "")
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
  memento_check_linkage(${unpacked}/${file} ${name})
  message(STATUS "${file}: exact output, no symbol table, linked ${LINKAGE}")
endforeach()
if(programs_run EQUAL 0)
  message(FATAL_ERROR "no program among the expected files: ${expected_files}")
endif()
