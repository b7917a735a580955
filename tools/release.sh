#!/usr/bin/env bash
# Makes a release into build/packages: the source archive; from trees unpacked from it, the .tar.gz and the
# .zip by CPack, with their build record, and the Debian source and binary packages by dpkg-buildpackage.
# Each package has its .sha256; every date is debian/changelog's newest entry's (SOURCE_DATE_EPOCH).
#
#   tools/release.sh                                   in a git checkout: the archive of HEAD
#   MEMENTO_SOURCE_ARCHIVE=FILE tools/release.sh       in a tree unpacked from FILE, which must hold it
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/require.sh
require cmake:cmake cpack:cmake dpkg-buildpackage:dpkg-dev dh:debhelper lintian:lintian setsid:util-linux

version=$(cmake -P tools/project_version.cmake)
debian_version=$(dpkg-parsechangelog -S Version)
if [ "${debian_version%-*}" != "$version" ]; then
  echo "$0: debian/changelog's version is $debian_version, not $version-REVISION" >&2
  exit 1
fi
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -S Timestamp)
export SOURCE_DATE_EPOCH
# The compilers and their flags are the presets' and dpkg-buildflags' alone.
unset CC CXX CPPFLAGS CFLAGS CXXFLAGS LDFLAGS $(compgen -e | grep -E '^(CMAKE_|DEB_.*FLAGS)' || true)

# Made in build/release-work and build/release-staging; published as build/packages in one move. A failure
# or a signal publishes nothing; a signal ends the running step's process group.
work=$PWD/build/release-work staging=$PWD/build/release-staging step=""
trap 'rm -rf "$work" "$staging"' EXIT
trap '[ -z "$step" ] || kill -TERM -- "-$step" 2>/dev/null; wait; echo "$0: stopped: nothing published" >&2; exit 130' INT TERM
run() { (cd "$1" && exec setsid "${@:2}") & step=$!; wait "$step"; step=""; }
rm -rf "$work" "$staging" build/packages
mkdir -p "$work/cpack" "$work/debian" "$staging"

source=memento-demos-$version
archive=$staging/$source.tar.gz
if [ -n "${MEMENTO_SOURCE_ARCHIVE:-}" ]; then
  cp "$MEMENTO_SOURCE_ARCHIVE" "$archive"
  tar -xzf "$archive" -C "$work"
  diff -r --no-dereference --exclude=build "$work/$source" . >/dev/null ||
    { echo "$0: $MEMENTO_SOURCE_ARCHIVE does not hold this tree as $source/" >&2; exit 1; }
  rm -rf "${work:?}/$source"
else
  [ -z "$(git status --porcelain --untracked-files=no)" ] ||
    echo "$0: warning: the work tree differs from HEAD; the release is made of HEAD" >&2
  # LF line ends (.gitattributes) and git's default modes, whatever the builder's git settings.
  git -c core.autocrlf=false -c core.eol=lf -c core.attributesFile=/dev/null -c tar.umask=0002 \
    archive --format=tar --prefix="$source/" HEAD | gzip -9n >"$archive"
fi
cp "$archive" "$work/debian/memento-demos_$version.orig.tar.gz"
# The modes as a checkout with umask 0022 has them, whatever the umask that unpacks.
for tree in cpack debian; do
  tar -xzf "$archive" -C "$work/$tree" && chmod -R u=rwX,go=rX "$work/$tree/$source"
done

# Both configures first: a folder that a tool cannot take (cmake/PathCheck.cmake), or a missing tool, stops
# the release before anything is built.
run "$work/cpack/$source" cmake --preset release >/dev/null
run "$work/cpack/$source" cmake --preset mingw >/dev/null
for preset in release mingw; do
  run "$work/cpack/$source" cmake --workflow --preset "$preset"
  run "$work/cpack/$source" cpack --preset "$preset"
done
run "$work/debian/$source" dpkg-buildpackage -J -us -uc
# lintian writes every tag it finds, pedantic and experimental ones too, to standard output: none may come.
# It is given the .changes by a name relative to its folder: it misreads a path that is not ASCII.
# MAN_DISABLE_SECCOMP lets man read the manual pages under a clock that libfaketime shifts.
arch=$(dpkg --print-architecture)
changes=$work/debian/memento-demos_${debian_version}_$arch.changes
if ! tags=$(cd "$work/debian" && MAN_DISABLE_SECCOMP=1 LC_ALL=C lintian -i -I -E --pedantic --tag-display-limit 0 \
  "${changes##*/}") ||
  [ -n "$tags" ]; then
  printf '%s\n' "$tags" >&2
  echo "$0: lintian fails or reports on $changes" >&2
  exit 1
fi

# What the .changes lists, and the CPack packages with their .sha256; the .changes only an upload needs.
for file in $(sed -n '/^Files:/,/^[^ ]/s/^ .* //p' "$changes"); do cp "$work/debian/$file" "$staging/"; done
cp "$work/cpack/$source/build/packages"/*.{tar.gz,zip}{,.sha256} "$staging/"
cd "$staging"
for file in *.deb *.dsc "$source.tar.gz"; do sha256sum "$file" >"$file.sha256"; done
# The CPack packages' build record, as dpkg's .buildinfo records the .debs': their checksums, the source
# archive's, and the Debian packages whose tools compiled, linked, wrote and packed what they hold.
tools=(binutils-x86-64-linux-gnu binutils-mingw-w64-x86-64 cmake g++-12 g++-mingw-w64-x86-64-posix
  gcc-mingw-w64-x86-64-posix-runtime gzip "libc6-dev:$arch" "libgcc-12-dev:$arch" "libstdc++-12-dev:$arch"
  mingw-w64-x86-64-dev ninja-build python3-markdown-it strip-nondeterminism tar)
{
  printf 'Format: 1.0\nSource: memento-demos\nVersion: %s\nBuild-Architecture: %s\nChecksums-Sha256:\n' \
    "$version" "$arch"
  for file in "$source.tar.gz" "$source"-*.tar.gz "$source"-*.zip; do
    printf ' %s %s %s\n' "$(sha256sum <"$file" | cut -d' ' -f1)" "$(stat -c %s "$file")" "$file"
  done
  echo 'Installed-Build-Depends:'
  dpkg-query -W -f ' ${Package} (= ${Version}),\n' "${tools[@]}" | sed '$s/,$//'
} >"$source.buildinfo"
cd - >/dev/null
mv "$staging" build/packages
ls -l build/packages
