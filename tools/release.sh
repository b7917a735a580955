#!/usr/bin/env bash
# Makes a release into build/packages with Debian's own tools. One dpkg-buildpackage run, with the build
# profile pkg.memento-demos.release, makes the Debian source package (.dsc and .tar.xz), the .deb, tested
# by dh's test step, and (debian/rules) every package that a package preset of CMakePresets.json names,
# each built and tested by the workflow of the same name first: the native programs with the C++ runtime
# linked in and glibc loaded (.tar.gz) and the Windows cross build (.zip, tested under Wine). The .buildinfo
# that dpkg-genbuildinfo writes for that run records the checksums of them all, with the source archive's,
# and the Debian packages installed to build them. lintian checks what the run made. Each package has a
# .sha256 beside it.
#
# In a git checkout it first makes the source archive memento-demos-VERSION.tar.gz of the commit, and both
# runs build in trees unpacked from it. Every date in every package is the newest release's time, which
# the two changelogs must give alike, for the version that CMakeLists.txt declares: so a release made from
# the source archive, which needs no git, gives the same packages. CC, CXX, their flags or a
# SOURCE_DATE_EPOCH of another time in the environment stop it before anything is built.
#
#   [MEMENTO_SOURCE_ARCHIVE=FILE] tools/release.sh
#
# MEMENTO_SOURCE_ARCHIVE, in a tree unpacked from a source archive (no git checkout), is that archive: it
# must hold this tree, and goes into build/packages as a checkout's release would make it.
set -euo pipefail
cd "$(dirname "$0")/.."

# What it runs itself, each with the Debian package that brings it. What the builds need, debian/control
# names (dpkg-buildpackage checks it), and each configure checks again, naming the package of what is not
# there.
. tools/require.sh
require cmake:cmake dpkg-buildpackage:dpkg-dev dh:debhelper lintian:lintian gzip:gzip sha256sum:coreutils \
  setsid:util-linux python3:python3
# The Debian architectures of a release: the build machine's, whose programs the native package preset
# packs, and those that a run each cross-builds a .deb for.
native_architecture=amd64
if [ "$(dpkg --print-architecture)" != "$native_architecture" ]; then
  echo "$0: a release is made on $native_architecture, not on $(dpkg --print-architecture)" >&2
  exit 2
fi
# The environment changes no byte of a release. Its compilers and their flags are the presets' and those
# that dpkg-buildflags gives: any that CMake or debhelper would take from the environment stops it here.
for variable in CC CXX CPPFLAGS CFLAGS CXXFLAGS LDFLAGS CMAKE_TOOLCHAIN_FILE CMAKE_C_COMPILER_LAUNCHER \
  CMAKE_CXX_COMPILER_LAUNCHER $(compgen -e | grep -E '^DEB_[A-Z]+FLAGS(_MAINT)?_(SET|APPEND|PREPEND|STRIP)$' || true); do
  if [ -n "${!variable+set}" ]; then
    echo "$0: $variable is set in the environment, but a release builds with its own compilers and flags: unset it" >&2
    exit 2
  fi
done
# The version, as CMakeLists.txt declares it, names the packages. The changelogs must record the same
# releases, the newest one of this version (memento.check_changelogs): a check of the release alone, not of
# a user's build, nor of a Debian rebuild, which a binary-only rebuild or a non-maintainer upload makes with
# an entry of its own.
version=$(cmake -P tools/project_version.cmake)
python_module check_changelogs --markdown CHANGELOG.md --debian debian/changelog --package memento-demos \
  --version "$version"
# Every date is the newest release's time, as debian/changelog signs it: dpkg-buildpackage sets
# SOURCE_DATE_EPOCH to it for the .debs and for the CPack packages alike. A SOURCE_DATE_EPOCH of another
# time stops the release, which would otherwise give other packages than a plain dpkg-buildpackage.
release_time=$(dpkg-parsechangelog -S Timestamp)
if [ -n "${SOURCE_DATE_EPOCH+set}" ] && [ "$SOURCE_DATE_EPOCH" != "$release_time" ]; then
  echo "$0: SOURCE_DATE_EPOCH is '$SOURCE_DATE_EPOCH', but a release is dated by its changelogs' newest release, $release_time: unset it" >&2
  exit 2
fi
# The steps after the Debian runs, the bills among them, are given it too.
export SOURCE_DATE_EPOCH=$release_time

# The release is made in build/release-staging and published as build/packages at its very end, all at
# once: a release that stops part way, by a failure or a signal, leaves neither. Every build is made
# afresh, in a tree of its own, so no half-written file of a stopped build is ever taken as done.
staging=build/release-staging
published=no
step=""
finish() {
  [ -z "${unpacked:-}" ] || rm -rf "$unpacked"
  [ "$published" = yes ] || rm -rf "$staging" build/packages
}
# SIGINT or SIGTERM ends the running step's process group (every process that the step started, among them
# make, cpack, ctest and the tests, and ninja, which ends its compilers), with a SIGKILL after 5 seconds.
stop() {
  trap '' INT TERM
  if [ -n "$step" ]; then
    kill -TERM -- "-$step" 2>/dev/null || true
    for _ in 1 2 3 4 5 6 7 8 9 10; do
      kill -0 -- "-$step" 2>/dev/null || break
      sleep 0.5
    done
    kill -KILL -- "-$step" 2>/dev/null || true
  fi
  wait 2>/dev/null || true
  echo "$0: stopped by $1: no release is published" >&2
  exit "$2"
}
trap finish EXIT
trap 'stop SIGINT 130' INT
trap 'stop SIGTERM 143' TERM
# run FOLDER COMMAND...: runs a long step in FOLDER, in a process group of its own, in the background, so
# that a signal is handled at once, not when the step ends.
run() {
  (cd "$1" && exec setsid "${@:2}") &
  step=$!
  wait "$step"
  step=""
}
rm -rf "$staging" build/packages build/debian build/debian-*
mkdir -p "$staging"

# The source archive: the commit itself under one top folder.
# git gives the top's physical path, which differs from $PWD where a symbolic link leads to the checkout.
source=memento-demos-$version
if git rev-parse --is-inside-work-tree >/dev/null 2>&1 && [ "$(git rev-parse --show-toplevel)" = "$(pwd -P)" ]; then
  if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
    echo "$0: warning: the work tree differs from HEAD; the source archive holds HEAD, the other packages the work tree" >&2
  fi
  # The builder's own git settings change no byte: line ends as committed (.gitattributes), no attributes
  # file of their own, and the modes that git archive writes by default.
  git -c core.autocrlf=false -c core.eol=lf -c core.attributesFile=/dev/null -c tar.umask=0002 \
    archive --format=tar --prefix="$source/" HEAD | gzip -9n >"$staging/$source.tar.gz"
elif [ -n "${MEMENTO_SOURCE_ARCHIVE:-}" ]; then
  # A tree unpacked from a source archive ships that archive beside the packages, once it is known to hold
  # this very tree, so that its release is the whole release.
  unpacked=$(mktemp -d)
  if [ "$(basename "$MEMENTO_SOURCE_ARCHIVE")" != "$source.tar.gz" ] ||
    ! tar -xzf "$MEMENTO_SOURCE_ARCHIVE" -C "$unpacked" ||
    ! diff -r --no-dereference --exclude=build "$unpacked/$source" . >/dev/null; then
    echo "$0: $MEMENTO_SOURCE_ARCHIVE is not $source.tar.gz holding this tree" >&2
    exit 1
  fi
  cp "$MEMENTO_SOURCE_ARCHIVE" "$staging/$source.tar.gz"
else
  echo "$0: not a git checkout, so no source archive: it is made from a commit"
fi
if [ -f "$staging/$source.tar.gz" ]; then
  (cd "$staging" && sha256sum "$source.tar.gz" >"$source.tar.gz.sha256")
fi

# Each Debian run's tree: the source archive's, or this tree without its builds. The files' modes are set
# as a checkout with umask 0022 has them, whatever the umask that unpacked them.
debian_tree() {
  local dir=$1
  mkdir -p "$dir/$source"
  if [ -f "$staging/$source.tar.gz" ]; then
    tar -xzf "$staging/$source.tar.gz" -C "$dir"
  else
    tar -cf - --exclude=./build . | tar -xf - -C "$dir/$source"
  fi
  chmod -R u=rwX,go=rX "$dir/$source"
  # Every file dated by the newest entry of debian/changelog, the time that dpkg-source and dpkg-deb clamp
  # every date to: files unpacked from the archive bear the commit's time, which may come before it, and a
  # clock that libfaketime shifts moves the times they read, so that only this one gives the same bytes.
  find "$dir/$source" -exec touch -h -d "@$release_time" {} +
}
# The dates are the Debian changelog's, as dpkg-buildpackage sets them when SOURCE_DATE_EPOCH is not set,
# so that these are the packages a plain dpkg-buildpackage makes. debian/rules registers every file in its
# tree's build/packages beside the .deb: the CPack packages, and the source archive, put there first.
debian_tree build/debian
if [ -f "$staging/$source.tar.gz" ]; then
  mkdir -p "build/debian/$source/build/packages"
  cp "$staging/$source.tar.gz" "$staging/$source.tar.gz.sha256" "build/debian/$source/build/packages/"
fi
run "build/debian/$source" env -u SOURCE_DATE_EPOCH dpkg-buildpackage -J -us -uc -Ppkg.memento-demos.release
changes_files=(build/debian/*.changes)
# lintian reports every tag, informational, pedantic and experimental ones too, on stdout: none may come.
# It reads the manual pages through man, whose seccomp sandbox refuses what libfaketime's clock needs (a
# release made with a shifted clock uses it); MAN_DISABLE_SECCOMP is man-db's own switch for that. lintian
# fails in a temporary folder whose name is not ASCII: it uses /tmp.
for changes in "${changes_files[@]}"; do
  run . env -u TMPDIR LC_ALL=C MAN_DISABLE_SECCOMP=1 lintian -i -I -E --pedantic --tag-display-limit 0 "$changes" \
    >"$changes.lintian" 2>/dev/null || {
    echo "$0: lintian failed on $changes" >&2
    exit 1
  }
  if [ -s "$changes.lintian" ]; then
    echo "$0: lintian reports on $changes:" >&2
    cat "$changes.lintian" >&2
    exit 1
  fi
  echo "$0: lintian: no tag on $changes"
done
# Into the release: what each .changes lists (the source package, the .debs, the .buildinfo, the CPack
# packages and the source archive), without the .changes, which only an upload to an archive needs.
for changes in "${changes_files[@]}"; do
  dir=$(dirname "$changes")
  for file in $(awk '/^Files:/ { on = 1; next } on && /^ / { print $5; next } { on = 0 }' "$changes"); do
    cp "$dir/$file" "$staging/"
  done
done
# Each package's .sha256.
for deb in "$staging"/*.deb "$staging"/*.dsc; do
  (cd "$staging" && sha256sum "$(basename "$deb")" >"$(basename "$deb").sha256")
done
# A release names the licence of everything its packages hold: a source package without a line in the
# licence table, linked into a CPack build's programs or into a .deb's as a start file, which a user's
# build only warns about, stops it here, with the same words.
tools/check-licence-table.sh "build/debian/$source/build"/*/ build/debian
# The whole release, published at once.
mv "$staging" build/packages
published=yes
echo
echo "$0: packages in build/packages:"
ls -l build/packages
