# Run by cpack after it has written a package and before it copies it out and writes its .sha256: rewrites
# each .tar.gz and .zip so that it records what Debian's own packages record, whoever packs it, wherever and
# in whatever order the file system lists the files: owner and group root (0/0, by number), modes 0755 for
# folders and programs and 0644 for other files, members in the order of their names, and every time
# SOURCE_DATE_EPOCH, in UTC.
#
# CPack reads it as CPACK_POST_BUILD_SCRIPTS, with CPACK_PACKAGE_FILES the packages just written, and with
# CPACK_MEMENTO_TAR, CPACK_MEMENTO_GZIP and CPACK_MEMENTO_STRIP_NONDETERMINISM from the build's CPack
# settings: GNU tar and gzip re-pack a .tar.gz, strip-nondeterminism normalises a .zip in place.

if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH is '$ENV{SOURCE_DATE_EPOCH}', not a time: the archives cannot be dated")
endif()
set(epoch "$ENV{SOURCE_DATE_EPOCH}")

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(package MATCHES "\\.tar\\.gz$")
    # Unpacked as it is, then packed again from the names alone: nothing of the packer's files shows.
    set(tree "${package}.members")
    file(REMOVE_RECURSE "${tree}")
    file(MAKE_DIRECTORY "${tree}")
    execute_process(COMMAND ${CPACK_MEMENTO_TAR} -xzf ${package} -C ${tree} COMMAND_ERROR_IS_FATAL ANY)
    file(GLOB tops LIST_DIRECTORIES true RELATIVE "${tree}" "${tree}/*" "${tree}/.*")
    list(SORT tops)
    execute_process(
      COMMAND ${CPACK_MEMENTO_TAR} -C ${tree} --create --file=- --format=gnu --sort=name
        --owner=0 --group=0 --numeric-owner --mode=u=rwX,go=rX --mtime=@${epoch} -- ${tops}
      COMMAND ${CPACK_MEMENTO_GZIP} -9 -n
      OUTPUT_FILE ${package}.new RESULTS_VARIABLE statuses)
    if(NOT statuses STREQUAL "0;0")
      message(FATAL_ERROR "re-packing ${package} failed: tar and gzip gave ${statuses}")
    endif()
    file(RENAME ${package}.new ${package})
    file(REMOVE_RECURSE "${tree}")
  elseif(package MATCHES "\\.zip$")
    # It sorts the members, dates each at the time given (in UTC), sets the modes to 0755 or 0644 and
    # zeroes the owner and group that an extra field records.
    execute_process(COMMAND ${CPACK_MEMENTO_STRIP_NONDETERMINISM} --type zip --timestamp ${epoch} ${package}
      COMMAND_ERROR_IS_FATAL ANY)
  else()
    continue()
  endif()
  message(STATUS "normalised ${package}, dated ${epoch}")
endforeach()
