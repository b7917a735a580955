# Checks that configure's probe of a Python module is isolated from the folder it runs in. Run from the top
# of the sources, whose folders a plain python3 -c would import as packages, it must not find "testing".
#   cmake -DSOURCE_DIR=<sources> -P python_probe.cmake, in <sources>
include(${SOURCE_DIR}/python/Python.cmake)
memento_python_missing(missing testing:none)
if(NOT missing MATCHES "^python3 with testing ")
  message(FATAL_ERROR "the probe imported the sources' own folder testing/ as a Python module")
endif()
