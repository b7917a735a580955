# Run by cpack once it has made a package (CPACK_POST_BUILD_SCRIPTS, which must be a CMake script): has
# memento.bom (python/memento/bom.py) write FILE.cdx.json, each package's bill of materials, beside it,
# from cpack's name and version of the project and the components memento.notices listed. (A .deb's bill
# reads the .deb alone: tools/release.sh runs memento.bom on it.)
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${CPACK_MEMENTO_PYTHON_RUN} -m memento.bom --name ${CPACK_PACKAGE_NAME}
    --version ${CPACK_PACKAGE_VERSION} --components ${CPACK_MEMENTO_COMPONENTS}
    --output-dir ${CPACK_PACKAGE_DIRECTORY} ${CPACK_PACKAGE_FILES}
  COMMAND_ERROR_IS_FATAL ANY)
