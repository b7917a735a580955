#!/usr/bin/env bash
# Makes a release: builds, tests and packages the statically linked native programs (.tar.gz), the programs
# linked as Debian links them (.deb, checked by lintian), and the Windows cross build (.zip, tested under
# Wine), each package with a .sha256 beside it, all in build/packages. Every date in a package is the last
# commit's (SOURCE_DATE_EPOCH, when set, wins).
#
#   [MEMENTO_MAINTAINER="Name <address>"] tools/release.sh
#
# MEMENTO_MAINTAINER is the .deb's maintainer, who signs its changelog too; without it the build's cache
# keeps the one it has, at first a placeholder that says no maintainer is set.
set -euo pipefail
cd "$(dirname "$0")/.."

# What the builds it starts need, each with the Debian package that brings it.
. tools/require.sh
require cmake:cmake ninja:ninja-build g++:g++ git:git dpkg-deb:dpkg dpkg-shlibdeps:dpkg-dev lintian:lintian \
  mandoc:mandoc man:man-db x86_64-w64-mingw32-g++-posix:g++-mingw-w64-x86-64
[ -x /usr/lib/wine/wine64 ] || missing wine64 wine64
[ -f /usr/src/googletest/CMakeLists.txt ] || missing "GoogleTest's sources" googletest
[ -f /usr/include/gtest/gtest.h ] || missing GoogleTest libgtest-dev

rm -rf build/packages
cmake --workflow --preset release-package
cmake --workflow --preset debian-package
cmake --workflow --preset mingw-package
rm -rf build/packages/_CPack_Packages  # cpack's staging folders
echo
echo "$0: packages in build/packages:"
ls -l build/packages/*.tar.gz build/packages/*.deb build/packages/*.zip build/packages/*.sha256
