# Fails unless a Windows program runs on a machine with nothing else installed: every DLL it imports is one
# that Windows itself provides. Given READER, it also fails unless the program's resources, as the Windows
# API reads them, are those expected: its version block line for line, and an application manifest that
# runs it as the invoker and names the Windows versions it is written for; and unless its PE header carries
# the expected image version.
#
#   cmake -DOBJDUMP=<objdump> -DPROGRAM=<file.exe> [-DREADER=<resource_reader.exe>
#         [-DEMULATOR=<command;args>] -DEXPECTED=<file of name=value lines> -DIMAGE_VERSION=<major.minor>]
#         -P check_windows_program.cmake
cmake_minimum_required(VERSION 3.25)

# objdump names the imported DLLs and the header's fields in the caller's language otherwise; this reads them.
set(ENV{LC_ALL} C)

execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "DLL Name: [^\r\n]+" dlls "${headers}")
list(TRANSFORM dlls REPLACE "^DLL Name: *" "")
list(TRANSFORM dlls STRIP)
if(NOT dlls)
  message(FATAL_ERROR "no imported DLL found in ${PROGRAM}: not a Windows program?")
endif()
set(foreign ${dlls})
list(TRANSFORM foreign TOLOWER)
list(REMOVE_ITEM foreign kernel32.dll msvcrt.dll)
if(foreign)
  message(FATAL_ERROR "${PROGRAM} needs DLLs that Windows does not provide: ${foreign}")
endif()
message(STATUS "${PROGRAM} imports only the system's DLLs: ${dlls}")
if(NOT DEFINED READER)
  return()
endif()

execute_process(COMMAND ${EMULATOR} ${READER} ${PROGRAM}
  OUTPUT_VARIABLE read ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "reading the resources of ${PROGRAM} failed (${status}): ${errors}")
endif()
string(FIND "${read}" "Manifest=" at)
if(at LESS 0)
  message(FATAL_ERROR "no manifest read from ${PROGRAM}:\n${read}")
endif()
string(SUBSTRING "${read}" 0 ${at} version_block)
math(EXPR at "${at} + 9")
string(SUBSTRING "${read}" ${at} -1 manifest)
file(READ ${EXPECTED} expected)
if(NOT version_block STREQUAL expected)
  message(FATAL_ERROR "the version block of ${PROGRAM} differs:\nexpected:\n${expected}\nactual:\n${version_block}")
endif()

# Runs as whoever starts it, and is written for Windows 7, 8, 8.1, and 10 and 11.
set(manifest_musts
  [[<requestedExecutionLevel level="asInvoker" uiAccess="false"/>]]
  [[<supportedOS Id="{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"/>]]
  [[<supportedOS Id="{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}"/>]]
  [[<supportedOS Id="{1f676c76-80e1-4239-95bb-83d0f6d0da78}"/>]]
  [[<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>]])
foreach(must IN LISTS manifest_musts)
  string(FIND "${manifest}" "${must}" found)
  if(found LESS 0)
    message(FATAL_ERROR "the manifest of ${PROGRAM} lacks ${must}:\n${manifest}")
  endif()
endforeach()
# The console's code page, and so the bytes the programs write, must stay as Windows sets it.
if(manifest MATCHES "activeCodePage")
  message(FATAL_ERROR "the manifest of ${PROGRAM} changes the active code page:\n${manifest}")
endif()

string(REGEX MATCH "MajorImageVersion[ \t]+([0-9]+)" ignored "${headers}")
set(major ${CMAKE_MATCH_1})
string(REGEX MATCH "MinorImageVersion[ \t]+([0-9]+)" ignored "${headers}")
if(NOT "${major}.${CMAKE_MATCH_1}" STREQUAL IMAGE_VERSION)
  message(FATAL_ERROR "the image version of ${PROGRAM} is ${major}.${CMAKE_MATCH_1}, expected ${IMAGE_VERSION}")
endif()
message(STATUS "${PROGRAM}: version block, manifest and image version ${IMAGE_VERSION} as expected")
