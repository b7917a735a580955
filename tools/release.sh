#!/usr/bin/env bash
# Makes a release: builds, tests and packages the native programs (.tar.gz and .deb) and the Windows cross
# build (.zip, tested under Wine), each package with a .sha256 beside it, all in build/packages. Every date in
# a package is the last commit's (SOURCE_DATE_EPOCH, when set, wins).
#
#   tools/release.sh
set -euo pipefail
cd "$(dirname "$0")/.."

# What the builds it starts need, each with the Debian package that brings it.
. tools/require.sh
require cmake:cmake ninja:ninja-build g++:g++ git:git dpkg-deb:dpkg x86_64-w64-mingw32-g++-posix:g++-mingw-w64-x86-64
[ -x /usr/lib/wine/wine64 ] || missing wine64 wine64
[ -f /usr/src/googletest/CMakeLists.txt ] || missing "GoogleTest's sources" googletest
[ -f /usr/include/gtest/gtest.h ] || missing GoogleTest libgtest-dev

rm -rf build/packages
cmake --workflow --preset release-package
cmake --workflow --preset mingw-package
rm -rf build/packages/_CPack_Packages  # cpack's staging folders
echo
echo "$0: packages in build/packages:"
ls -l build/packages/*.tar.gz build/packages/*.deb build/packages/*.zip build/packages/*.sha256
