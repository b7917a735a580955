# Run by cpack once it has made a package (CPACK_POST_BUILD_SCRIPTS, which must be a CMake script): has
# memento.bom (python/memento/bom.py) write FILE.cdx.json, each package's bill of materials, beside it.
#
# For a package that cpack did not make (a .deb), tools/release.sh runs it by hand with
#   cmake -DMEMENTO_CPACK_CONFIG=<build>/CPackConfig.cmake -DCPACK_PACKAGE_FILES=<package>
#         -DCPACK_PACKAGE_DIRECTORY=<folder> -DCPACK_MEMENTO_UNLISTED=<file> -P bom.cmake
# which reads the rest (the project's name, version, vendor, programs and licence) from that build's CPack
# settings, as cpack would.
cmake_minimum_required(VERSION 3.25)
if(DEFINED MEMENTO_CPACK_CONFIG)
  set(own_settings CPACK_PACKAGE_FILES CPACK_PACKAGE_DIRECTORY CPACK_MEMENTO_UNLISTED)
  foreach(setting IN LISTS own_settings)
    set(given_${setting} "${${setting}}")
  endforeach()
  include("${MEMENTO_CPACK_CONFIG}")
  foreach(setting IN LISTS own_settings)
    set(${setting} "${given_${setting}}")
  endforeach()
endif()
set(programs "")
foreach(program IN LISTS CPACK_MEMENTO_PROGRAMS)
  list(APPEND programs --program ${program})
endforeach()
execute_process(COMMAND ${CPACK_MEMENTO_PYTHON_RUN} -m memento.bom --name ${CPACK_PACKAGE_NAME}
    --version ${CPACK_PACKAGE_VERSION} --vendor "${CPACK_PACKAGE_VENDOR}" --licence ${CPACK_MEMENTO_LICENCE}
    ${programs} --table ${CPACK_MEMENTO_LICENCES} --dpkg-query ${CPACK_MEMENTO_DPKG_QUERY}
    --components ${CPACK_MEMENTO_COMPONENTS} --unlisted ${CPACK_MEMENTO_UNLISTED}
    --output-dir ${CPACK_PACKAGE_DIRECTORY} ${CPACK_PACKAGE_FILES}
  COMMAND_ERROR_IS_FATAL ANY)
