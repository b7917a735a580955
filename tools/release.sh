#!/usr/bin/env bash
# Makes a release: builds, tests and packages the statically linked native programs (.tar.gz), the programs
# linked as Debian links them (.deb, checked by lintian), and the Windows cross build (.zip, tested under
# Wine); in a git checkout it also makes the source archive memento-demos-VERSION.tar.gz of the commit. Each
# package has a .sha256 beside it, and each binary package its bill of materials FILE.cdx.json, all in
# build/packages. Every date in a package is the commit's
# (SOURCE_DATE_EPOCH, when set, wins), so that a release made from the source archive, which needs no git,
# gives the same packages.
#
#   [MEMENTO_MAINTAINER="Name <address>"] tools/release.sh
#
# MEMENTO_MAINTAINER is the .deb's maintainer, who signs its changelog too; without it the build's cache
# keeps the one it has, at first a placeholder that says no maintainer is set.
set -euo pipefail
cd "$(dirname "$0")/.."

# What the builds it starts need, each with the Debian package that brings it.
. tools/require.sh
require cmake:cmake ninja:ninja-build g++:g++ dpkg-deb:dpkg dpkg-shlibdeps:dpkg-dev lintian:lintian \
  mandoc:mandoc man:man-db gzip:gzip sha256sum:coreutils x86_64-w64-mingw32-g++-posix:g++-mingw-w64-x86-64
[ -x /usr/lib/wine/wine64 ] || missing wine64 wine64
[ -f /usr/src/googletest/CMakeLists.txt ] || missing "GoogleTest's sources" googletest
[ -f /usr/include/gtest/gtest.h ] || missing GoogleTest libgtest-dev

rm -rf build/packages
cmake --workflow --preset release-package
cmake --workflow --preset debian-package
cmake --workflow --preset mingw-package
rm -rf build/packages/_CPack_Packages  # cpack's staging folders

# The source archive: the commit itself under one top folder, with its time filled in (.gitattributes).
if git rev-parse --is-inside-work-tree >/dev/null 2>&1 && [ "$(git rev-parse --show-toplevel)" = "$PWD" ]; then
  version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' build/release/CPackConfig.cmake)
  source=memento-demos-$version
  if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
    echo "$0: warning: the work tree differs from HEAD; the source archive holds HEAD, the other packages the work tree" >&2
  fi
  git archive --format=tar --prefix="$source/" HEAD | gzip -9n >"build/packages/$source.tar.gz"
  (cd build/packages && sha256sum "$source.tar.gz" >"$source.tar.gz.sha256")
else
  echo "$0: not a git checkout, so no source archive: it is made from a commit"
fi
echo
echo "$0: packages in build/packages:"
ls -l build/packages/*.tar.gz build/packages/*.deb build/packages/*.zip build/packages/*.sha256 \
  build/packages/*.cdx.json
