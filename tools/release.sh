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
# A folder that a tool of the release would take as code or cannot take is refused before anything is made:
# CMake splits lists at ; and writes " unquoted, make expands $ (dh passes it the folder), and Wine takes a
# build folder of at most testing/Wine.cmake's MAX_BYTES, which the .zip's build folder here must keep to.
for character in '"' ';' '$'; do
  if [[ $PWD == *"$character"* ]]; then
    echo "$0: the folder $PWD holds a $character, which the release's builds cannot take: use a folder without it" >&2
    exit 1
  fi
done
deepest=$PWD/build/release-work/cpack/memento-demos-$version/build/mingw
limit=$(sed -n 's/.*MAX_BYTES \([0-9]*\))$/\1/p' testing/Wine.cmake)
if [ "$(printf %s "$deepest" | wc -c)" -gt "$limit" ]; then
  echo "$0: the folder $PWD is too long: its release's Windows build folder would pass Wine's $limit bytes" >&2
  exit 1
fi
# The release runs in an environment of its own making: of the caller's, only these variables are kept,
# doc/release.md says why, and DEB_BUILD_OPTIONS is the release's own. Every process that the release
# starts inherits MEMENTO_RELEASE_ID, whatever its process group, so that a stop can find it.
if [ "${MEMENTO_RELEASE_ID:-}" != "$$" ]; then
  kept=()
  for name in PATH HOME LANG LANGUAGE $(compgen -e | grep '^LC_' || true) MEMENTO_SOURCE_ARCHIVE \
    FAKETIME FAKETIME_SHARED FAKETIME_DONT_FAKE_MONOTONIC NO_FAKE_STAT LD_PRELOAD; do
    [ "$name" != LD_PRELOAD ] || [[ ${LD_PRELOAD:-} == */faketime/libfaketime*.so.1 ]] || continue
    [ -z "${!name+set}" ] || kept+=("$name=${!name}")
  done
  echo "$0: the release keeps of the environment only ${kept[*]%%=*}" >&2
  exec env -i "${kept[@]}" DEB_BUILD_OPTIONS="parallel=$(nproc)" MEMENTO_RELEASE_ID=$$ bash tools/release.sh "$@"
fi
debian_version=$(dpkg-parsechangelog -S Version)
if [ "${debian_version%-*}" != "$version" ]; then
  echo "$0: debian/changelog's version is $debian_version, not $version-REVISION" >&2
  exit 1
fi
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -S Timestamp)
export SOURCE_DATE_EPOCH

# Made in build/release-work and build/release-staging; published as build/packages in one move. A failure
# or a signal publishes nothing; a signal ends every process the release started, then the release.
work=$PWD/build/release-work staging=$PWD/build/release-staging
trap 'rm -rf "$work" "$staging"' EXIT
# started: the processes, but the release itself, whose environment holds this release's MEMENTO_RELEASE_ID.
started() {
  local process variable
  for process in /proc/[0-9]*; do
    [ "${process#/proc/}" = "$$" ] || [ "${process#/proc/}" = "$BASHPID" ] && continue
    while IFS= read -r -d '' variable; do
      [ "$variable" != "MEMENTO_RELEASE_ID=$$" ] || { echo "${process#/proc/}"; break; }
    done 2>/dev/null <"$process/environ" || true
  done
}
stop() {
  trap '' INT TERM
  kill -TERM $(started) 2>/dev/null || true
  for _ in {1..50}; do [ -n "$(started)" ] || break; sleep 0.1; done
  kill -KILL $(started) 2>/dev/null || true
  while [ -n "$(started)" ]; do sleep 0.1; done
  echo "$0: nothing published: stopped by SIG$1" >&2
  exit 130
}
trap 'stop INT' INT
trap 'stop TERM' TERM
# Each step runs in the background, so that a signal is handled at once, and in a session of its own, so
# that a terminal's signal reaches the release alone.
run() { (cd "$1" && exec setsid "${@:2}") & wait "$!"; }
rm -rf "$work" "$staging" build/packages
mkdir -p "$work/cpack" "$work/debian" "$work/tmp" "$staging"
# The tools' temporary files, which lintian leaves some of, go where the release removes them, whatever the
# caller's TMPDIR.
export TMPDIR=$work/tmp

source=memento-demos-$version
archive=$staging/$source.tar.gz
if [ -n "${MEMENTO_SOURCE_ARCHIVE:-}" ]; then
  cp "$MEMENTO_SOURCE_ARCHIVE" "$archive"
  tar -xzf "$archive" -C "$work"
  # The whole archive against the whole tree, but for the release's own folder build/ at the tree's top.
  differences=$(LC_ALL=C diff -r --no-dereference "$work/$source" . 2>&1 | grep -vxF 'Only in .: build' || true)
  if [ -n "$differences" ]; then
    echo "$0: $MEMENTO_SOURCE_ARCHIVE does not hold this tree as $source/: ${differences%%$'\n'*}" >&2
    exit 1
  fi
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
run "$work/debian/$source" dpkg-buildpackage -us -uc
# lintian writes every tag it finds, pedantic and experimental ones too, to standard output: none may come.
# It is given the .changes by a name relative to its folder: it misreads a path that is not ASCII.
# MAN_DISABLE_SECCOMP lets man read the manual pages under a clock that libfaketime shifts.
arch=$(dpkg --print-architecture)
changes=$work/debian/memento-demos_${debian_version}_$arch.changes
if ! run "$work/debian" env MAN_DISABLE_SECCOMP=1 LC_ALL=C lintian -i -I -E --pedantic --tag-display-limit 0 \
  "${changes##*/}" >"$work/lintian" || [ -s "$work/lintian" ]; then
  cat "$work/lintian" >&2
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
# One rename that never replaces: a build/packages that another made meanwhile is left alone, and refused.
mv -T -n "$staging" build/packages
if [ -e "$staging" ]; then
  echo "$0: build/packages was made by another during the release: nothing published" >&2
  exit 1
fi
ls -l build/packages
