# Shows the line that configure writes on Windows for a part of the tooling left out: it must give Windows
# advice, not an apt-get command.
#   cmake -DCMAKE_HOST_WIN32=1 -DSOURCE_DIR=<sources> -P left_out_advice.cmake
include(${SOURCE_DIR}/cmake/RequireProgram.cmake)
memento_left_out("The tests" "GoogleTest (apt-get install libgtest-dev)")
