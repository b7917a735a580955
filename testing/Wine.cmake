# Runs the tests of a Windows cross build under Wine: a wrapper is the emulator, the Wine prefix lives in the
# build tree, and one Wine server serves every test, so that each run starts in well under a second.

# Debian keeps wine64 (found by Testing.cmake) and its server outside PATH.
memento_require_program(MEMENTO_WINESERVER wineserver64 NAMES wineserver PATHS /usr/lib/wine /usr/lib64/wine
  PACKAGE wine64 FOR "serves the Wine that runs the tests of a Windows build")

# Wine names the build's files Z: and their Unix path, which Windows programs take up to a length of their
# own. Every test passes under Debian 12's Wine 8.0 in build folders of 194, 196, 230 and 260 bytes (the
# .zip test gives Wine the deepest files, 63 bytes below the build folder), and a build folder of 400 bytes
# failed to make its prefix once: a longer folder than the longest measured to work is refused.
memento_check_path(CMAKE_BINARY_DIR FOR "Wine, which runs the Windows build's tests," MAX_BYTES 260)

# The runner takes its prefix from where it lies and the Wine programs from the file beside it, as data: no
# path is ever written into its code.
set(MEMENTO_WINEPREFIX ${CMAKE_BINARY_DIR}/wine/prefix)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${CMAKE_BINARY_DIR}/wine/run
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE
  COPYONLY)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/wine/programs CONTENT "@MEMENTO_WINE64@\n@MEMENTO_WINESERVER@\n"
  @ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine/run)

# Making the prefix takes Wine tens of seconds, and more than a minute on a slow or busy machine: the
# build makes it, so that no test waits for it, nor the listing of a test program's cases, which has a
# time limit.
add_custom_command(OUTPUT ${MEMENTO_WINEPREFIX}/system.reg
  COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} --boot
  DEPENDS ${CMAKE_BINARY_DIR}/wine/run ${CMAKE_BINARY_DIR}/wine/programs
  COMMENT "Making the Wine prefix that the tests run in"
  VERBATIM)
add_custom_target(memento_wine_prefix ALL DEPENDS ${MEMENTO_WINEPREFIX}/system.reg)

# The server starts before the first test and stops after the last, whichever tests are chosen.
add_test(NAME wine.start COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} --start)
add_test(NAME wine.stop COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} --stop)
set_tests_properties(wine.start PROPERTIES FIXTURES_SETUP wine)
set_tests_properties(wine.stop PROPERTIES FIXTURES_CLEANUP wine)
set(MEMENTO_TEST_PROPERTIES FIXTURES_REQUIRED wine)

# A run that finds a server started but not booted yet boots it before its program. The test starts such a
# server in the prefix, and so runs before the shared server starts.
add_test(NAME wine.unbooted_server
  COMMAND ${CMAKE_COMMAND} -DRUNNER=${CMAKE_CROSSCOMPILING_EMULATOR}
    -P ${CMAKE_CURRENT_LIST_DIR}/check_wine_unbooted.cmake)
set_tests_properties(wine.start PROPERTIES DEPENDS wine.unbooted_server)
