# The one time that every date in the packages is, worked out here alone: SOURCE_DATE_EPOCH when the caller
# sets it; else the commit's, from packaging/commit-time in a source archive (`git archive` fills it in),
# else from git in a checkout. Sets memento_commit_time to it, or to "" when none is found.
#
#   include(packaging/commit_time.cmake)       cpack, through CPackProjectConfig.cmake
#   cmake -P packaging/commit_time.cmake       prints it, or an empty line (tools/release.sh)
get_filename_component(memento_commit_time_top "${CMAKE_CURRENT_LIST_DIR}" DIRECTORY)
set(memento_commit_time "$ENV{SOURCE_DATE_EPOCH}")
if(memento_commit_time STREQUAL "")
  file(STRINGS "${memento_commit_time_top}/packaging/commit-time" memento_commit_time LIMIT_COUNT 1)
  if(NOT memento_commit_time MATCHES "^[0-9]+$")
    execute_process(COMMAND git -C "${memento_commit_time_top}" log -1 --format=%ct
      OUTPUT_VARIABLE memento_commit_time OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(NOT memento_commit_time MATCHES "^[0-9]+$")
      set(memento_commit_time "")
    endif()
  endif()
endif()
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${memento_commit_time}")
endif()
