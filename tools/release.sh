#!/usr/bin/env bash
# Makes a release: builds, tests and packages the native programs with the C++ runtime linked in and glibc
# loaded (.tar.gz), the programs linked as Debian links them (.deb, checked by lintian), the Windows cross
# build (.zip, tested under Wine), and both Linux builds again cross-built for arm64 (tested under
# qemu-aarch64); in a git checkout it also makes the source archive memento-demos-VERSION.tar.gz of the
# commit. Each package has a .sha256 beside it and each binary package its bill of materials FILE.cdx.json,
# all in build/packages, with a build record of them all, memento-demos_VERSION_ARCH.buildinfo
# (packaging/buildinfo.sh). Every date in a package is the commit's (SOURCE_DATE_EPOCH, when set, wins), so
# that a release made from the source archive, which needs no git, gives the same packages.
#
#   [MEMENTO_MAINTAINER="Name <address>"] [MEMENTO_SOURCE_ARCHIVE=FILE] tools/release.sh
#
# MEMENTO_MAINTAINER is the .deb's maintainer, who signs its changelog too; without it the build's cache
# keeps the one it has, at first a placeholder that says no maintainer is set. MEMENTO_SOURCE_ARCHIVE, in a
# tree unpacked from a source archive (no git checkout), is that archive: it must hold this tree, and goes
# into build/packages as a checkout's release would make it.
set -euo pipefail
cd "$(dirname "$0")/.."

# What the builds it starts need, each with the Debian package that brings it.
. tools/require.sh
require cmake:cmake ninja:ninja-build g++:g++ dpkg-deb:dpkg dpkg-shlibdeps:dpkg-dev lintian:lintian \
  mandoc:mandoc man:man-db gzip:gzip sha256sum:coreutils x86_64-w64-mingw32-g++-posix:g++-mingw-w64-x86-64 \
  aarch64-linux-gnu-g++:g++-aarch64-linux-gnu qemu-aarch64-static:qemu-user-static
[ -x /usr/lib/wine/wine64 ] || missing wine64 wine64
[ -f /usr/src/googletest/CMakeLists.txt ] || missing "GoogleTest's sources" googletest
[ -f /usr/include/gtest/gtest.h ] || missing GoogleTest libgtest-dev
# The arm64 C and C++ libraries, through multiarch (dpkg --add-architecture arm64 first).
[ -f /usr/lib/aarch64-linux-gnu/libc.so ] || missing "the arm64 C library" libc6-dev:arm64
[ -f /usr/lib/aarch64-linux-gnu/libstdc++.so.6 ] || missing "the arm64 C++ runtime" libstdc++6:arm64

# Every date in every package is this one time: the commit's, as packaging/CPackProjectConfig.cmake.in
# finds it, given to every build and recorded in the .buildinfo.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(head -n 1 packaging/commit-time)
  if [[ ! $SOURCE_DATE_EPOCH =~ ^[0-9]+$ ]]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) || {
      echo "$0: no commit time, in packaging/commit-time or from git; set SOURCE_DATE_EPOCH" >&2
      exit 2
    }
  fi
fi
export SOURCE_DATE_EPOCH

rm -rf build/packages
cmake --workflow --preset release-package
cmake --workflow --preset debian-package
cmake --workflow --preset mingw-package
cmake --workflow --preset arm64-package
cmake --workflow --preset arm64-debian-package
rm -rf build/packages/_CPack_Packages  # cpack's staging folders
# A release names the licence of everything its packages hold: a source package without a line in the
# licence table, which a user's build only warns about, stops it here, with the same words.
tools/check-licences.sh build/release build/debian build/mingw build/arm64 build/arm64-debian || {
  rm -rf build/packages
  exit 1
}

# The source archive: the commit itself under one top folder, with its time filled in (.gitattributes).
# git gives the top's physical path, which differs from $PWD where a symbolic link leads to the checkout.
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' build/release/CPackConfig.cmake)
if git rev-parse --is-inside-work-tree >/dev/null 2>&1 && [ "$(git rev-parse --show-toplevel)" = "$(pwd -P)" ]; then
  source=memento-demos-$version
  if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
    echo "$0: warning: the work tree differs from HEAD; the source archive holds HEAD, the other packages the work tree" >&2
  fi
  # The builder's own git settings change no byte: line ends as committed (.gitattributes), no attributes
  # file of their own, and the modes that git archive writes by default.
  git -c core.autocrlf=false -c core.eol=lf -c core.attributesFile=/dev/null -c tar.umask=0002 \
    archive --format=tar --prefix="$source/" HEAD | gzip -9n >"build/packages/$source.tar.gz"
  (cd build/packages && sha256sum "$source.tar.gz" >"$source.tar.gz.sha256")
elif [ -n "${MEMENTO_SOURCE_ARCHIVE:-}" ]; then
  # A tree unpacked from a source archive ships that archive beside the packages, once it is known to hold
  # this very tree, so that its release is the whole release.
  source=memento-demos-$version
  unpacked=$(mktemp -d)
  trap 'rm -rf "$unpacked"' EXIT
  if [ "$(basename "$MEMENTO_SOURCE_ARCHIVE")" != "$source.tar.gz" ] ||
    ! tar -xzf "$MEMENTO_SOURCE_ARCHIVE" -C "$unpacked" ||
    ! diff -r --no-dereference --exclude=build "$unpacked/$source" . >/dev/null; then
    echo "$0: $MEMENTO_SOURCE_ARCHIVE is not $source.tar.gz holding this tree" >&2
    exit 1
  fi
  cp "$MEMENTO_SOURCE_ARCHIVE" "build/packages/$source.tar.gz"
  (cd build/packages && sha256sum "$source.tar.gz" >"$source.tar.gz.sha256")
else
  echo "$0: not a git checkout, so no source archive: it is made from a commit"
fi

# The build record of every file in build/packages, checked against them and the installed packages.
packaging/buildinfo.sh --write "$version" build/packages
packaging/buildinfo.sh --check build/packages/*.buildinfo
echo
echo "$0: packages in build/packages:"
ls -l build/packages
