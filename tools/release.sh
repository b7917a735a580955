#!/usr/bin/env bash
# Makes a release: runs every workflow that CMakePresets.json marks as a release build (its vendor field
# "memento-demos": {"release": true}), which builds, tests and packages with CPack: the native programs with
# the C++ runtime linked in and glibc loaded (.tar.gz), the Windows cross build (.zip, tested under Wine) and
# the native build again cross-built for arm64 (tested under qemu-aarch64); in a git checkout it also makes
# the source archive memento-demos-VERSION.tar.gz of the commit. From that archive's tree (or, without one,
# from this tree) dpkg-buildpackage makes the Debian source package (.dsc and .tar.xz) and a .deb for each
# Debian architecture that a release build names ("debianArchitecture"): the build machine's natively, the
# others cross-built, each tested by dh's test step and checked with lintian, with the .buildinfo that
# dpkg-genbuildinfo writes for each. Each package has a .sha256 beside it and each binary package but the
# debug symbols its bill of materials FILE.cdx.json, all in build/packages, with the release's own build
# record of them all, memento-demos-VERSION.buildinfo (python/memento/buildinfo.py). Every date in every
# package is the newest release's time in the changelogs, so that a release made from the source archive,
# which needs no git, gives the same packages. CC, CXX, their flags or a SOURCE_DATE_EPOCH of another time
# in the environment stop it before anything is built.
#
#   [MEMENTO_SOURCE_ARCHIVE=FILE] tools/release.sh
#
# MEMENTO_SOURCE_ARCHIVE, in a tree unpacked from a source archive (no git checkout), is that archive: it
# must hold this tree, and goes into build/packages as a checkout's release would make it.
set -euo pipefail
cd "$(dirname "$0")/.."

# What the builds it starts need, each with the Debian package that brings it.
. tools/require.sh
require cmake:cmake ninja:ninja-build g++:g++ dpkg-deb:dpkg dpkg-buildpackage:dpkg-dev dh:debhelper \
  lintian:lintian gzip:gzip sha256sum:coreutils python3:python3
# The build record is written and read as deb822 by Debian's python3 with python3-debian.
[ -x /usr/bin/python3 ] || missing /usr/bin/python3 python3
/usr/bin/python3 -B -c 'import debian.deb822' 2>/dev/null || missing "the Python module debian" python3-debian

# The release builds, one a line: workflow, configure preset, build folder, Debian architecture or "-".
builds=$(python_module presets)
workflows=() presets=() build_dirs=() cross_architectures=()
native_architecture=$(dpkg --print-architecture)
native_build=""
while IFS=$'\t' read -r workflow preset build_dir architecture; do
  workflows+=("$workflow") presets+=("$preset") build_dirs+=("$build_dir")
  if [ "$architecture" = "$native_architecture" ]; then
    native_build=$build_dir
  elif [ "$architecture" != - ]; then
    cross_architectures+=("$architecture")
  fi
done <<<"$builds"
if [ -z "$native_build" ]; then
  echo "$0: no release build in CMakePresets.json names this machine's architecture, $native_architecture" >&2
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
# Every date in every package is this one time: the newest release's in the changelogs, as
# packaging/release_time.cmake finds it for cpack too, given to every build and recorded in the .buildinfo.
# A SOURCE_DATE_EPOCH of another time stops the release, which would otherwise date its CPack packages by one
# time and its Debian packages by another.
release_time=$(env -u SOURCE_DATE_EPOCH cmake -P packaging/release_time.cmake)
if [ -z "$release_time" ]; then
  echo "$0: CHANGELOG.md names no release (## VERSION (YYYY-MM-DD HH:MM UTC)) to date the packages by" >&2
  exit 2
fi
if [ -n "${SOURCE_DATE_EPOCH+set}" ] && [ "$SOURCE_DATE_EPOCH" != "$release_time" ]; then
  echo "$0: SOURCE_DATE_EPOCH is '$SOURCE_DATE_EPOCH', but a release is dated by its changelogs' newest release, $release_time: unset it" >&2
  exit 2
fi
export SOURCE_DATE_EPOCH=$release_time
# The version, as the top CMakeLists.txt declares it: the packages' names hold it.
version=$(cmake -P tools/project_version.cmake)
# debian/changelog records the releases that CHANGELOG.md records: the release's check, not the .deb's
# build's, which a binary-only rebuild or a non-maintainer upload makes with an entry of its own.
python_module check_changelogs --markdown CHANGELOG.md --debian debian/changelog --package memento-demos \
  --version "$version"

# The release is made in build/release-staging and published as build/packages at its very end, all at
# once: a release that stops part way leaves no packages folder that looks complete. SIGINT or SIGTERM
# stops every process that the release started, the builds' compilers and cpack among them, removes what
# it had made, and ends it. The long steps run through `run`, in the background, so that the signal is
# handled at once, not when the step ends. A release that did not end leaves build/release-unfinished, and
# the next one then makes every build of the release afresh: a stopped build may have left a file half
# written that its build tool would take as done.
staging=build/release-staging
unfinished=build/release-unfinished
# Every process below the one given (but the one that asks), from one reading of every process's parent.
descendants() {
  local stat line pid next
  local -a fields queue found=()
  local -A children=()
  for stat in /proc/[0-9]*/stat; do
    read -r line 2>/dev/null <"$stat" || continue
    read -r -a fields <<<"${line##*) }" # the fields after the command's name, which may hold anything
    pid=${stat#/proc/}
    pid=${pid%/stat}
    [ "$pid" = "$BASHPID" ] || children[${fields[1]}]+=" $pid"
  done
  queue=("$1")
  while [ "${#queue[@]}" -gt 0 ]; do
    next=${queue[0]}
    queue=("${queue[@]:1}")
    for pid in ${children[$next]:-}; do
      found+=("$pid")
      queue+=("$pid")
    done
  done
  echo "${found[@]}"
}
stop() {
  trap '' INT TERM
  local round pids
  # Each round ends those that the last round's may have started meanwhile; the last round kills.
  for round in 1 2 3 4 5 6 7 8 9 10; do
    pids=$(descendants $$)
    [ -n "$pids" ] || break
    # shellcheck disable=SC2086 # the process ids, one a word
    kill "$([ "$round" -lt 10 ] && echo -TERM || echo -KILL)" $pids 2>/dev/null || true
    sleep 0.5
  done
  wait 2>/dev/null || true
  echo "$0: stopped by $1: no release is published, and the next one makes its builds afresh" >&2
  exit "$2"
}
# A release that does not end, by a failure or a signal, leaves no staging folder either.
finish() {
  [ -z "${unpacked:-}" ] || rm -rf "$unpacked"
  [ ! -e "$unfinished" ] || rm -rf "$staging" build/packages
}
trap finish EXIT
trap 'stop SIGINT 130' INT
trap 'stop SIGTERM 143' TERM
run() {
  "$@" &
  wait "$!"
}
if [ -e "$unfinished" ]; then
  echo "$0: the last release did not end: its builds are made afresh"
  rm -rf "${build_dirs[@]}" build/debian build/debian-*
fi
rm -rf "$staging" build/packages
mkdir -p "$staging"
touch "$unfinished"

# Each configure checks that its compilers, emulator, libraries and GoogleTest are there, naming the
# package of one that is not, and dpkg-checkbuilddeps that each .deb's build dependencies are: before any
# build starts.
for preset in "${presets[@]}"; do
  run cmake --preset "$preset" >/dev/null
done
dpkg-checkbuilddeps
for architecture in "${cross_architectures[@]}"; do
  dpkg-checkbuilddeps -a "$architecture" -Pcross
done

# The CPack workflows pack into build/packages, as their presets say: each one's packages go to the staging
# folder as soon as it ends, without cpack's staging folders.
for workflow in "${workflows[@]}"; do
  run cmake --workflow --preset "$workflow"
  rm -rf build/packages/_CPack_Packages
  mv build/packages/* "$staging/"
  rmdir build/packages
done
# A release names the licence of everything its packages hold: a source package without a line in the
# licence table, which a user's build only warns about, stops it here, with the same words.
run tools/check-licence-table.sh "${build_dirs[@]}"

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
  (cd "$staging" && sha256sum "$source.tar.gz" >"$source.tar.gz.sha256")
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
  (cd "$staging" && sha256sum "$source.tar.gz" >"$source.tar.gz.sha256")
else
  echo "$0: not a git checkout, so no source archive: it is made from a commit"
fi

# The Debian packages, made as Debian makes them, each in a tree of its own: the source archive's, or this
# tree without its builds. The files' modes are set as a checkout with umask 0022 has them, whatever the
# umask that unpacked them. The dates are the Debian changelog's, as dpkg-buildpackage sets them when
# SOURCE_DATE_EPOCH is not set, so that these are the packages a plain dpkg-buildpackage makes.
debian_tree() {
  local dir=$1
  rm -rf "$dir"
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
  local changelog_time
  changelog_time=$(LC_ALL=C dpkg-parsechangelog -l "$dir/$source/debian/changelog" -S Timestamp)
  find "$dir/$source" -exec touch -h -d "@$changelog_time" {} +
}
debian_build() {
  (cd "$1/$source" && env -u SOURCE_DATE_EPOCH dpkg-buildpackage -J "${@:2}")
}
debian_tree build/debian
run debian_build build/debian -us -uc
changes_files=(build/debian/*.changes)
for architecture in "${cross_architectures[@]}"; do
  debian_tree "build/debian-$architecture"
  run debian_build "build/debian-$architecture" -a "$architecture" -Pcross -B -us -uc
  changes_files+=("build/debian-$architecture"/*.changes)
done
# lintian reports every tag, informational, pedantic and experimental ones too, on stdout: none may come.
# It reads the manual pages through man, whose seccomp sandbox refuses what libfaketime's clock needs (a
# release made with a shifted clock uses it); MAN_DISABLE_SECCOMP is man-db's own switch for that.
for changes in "${changes_files[@]}"; do
  LC_ALL=C MAN_DISABLE_SECCOMP=1 run lintian -i -I -E --pedantic --tag-display-limit 0 "$changes" \
    >"$changes.lintian" 2>/dev/null || {
    echo "$0: lintian failed on $changes" >&2
    exit 1
  }
  tags=$(cat "$changes.lintian")
  if [ -n "$tags" ]; then
    echo "$0: lintian reports on $changes:" >&2
    echo "$tags" >&2
    exit 1
  fi
  echo "$0: lintian: no tag on $changes"
done
# Into the release: what each .changes lists (the source package, the .debs, the .buildinfo), without the
# .changes, which only an upload to an archive needs.
for changes in "${changes_files[@]}"; do
  dir=$(dirname "$changes")
  for file in $(awk '/^Files:/ { on = 1; next } on && /^ / { print $5; next } { on = 0 }' "$changes"); do
    cp "$dir/$file" "$staging/"
  done
done
# Each package's .sha256, and each .deb's bill of materials but the debug symbols', which memento.bom reads
# from the .deb itself.
for deb in "$staging"/*.deb "$staging"/*.dsc; do
  (cd "$staging" && sha256sum "$(basename "$deb")" >"$(basename "$deb").sha256")
done
for deb in "$staging"/memento-demos_*.deb; do
  python_module bom --table packaging/licences.txt --output-dir "$staging" \
    --unlisted "build/debian/third-party/unlisted-$(basename "$deb").txt" "$deb"
done
# As for the CPack builds: a start file in a .deb from a source package that the licence table lacks stops
# the release.
run tools/check-licence-table.sh build/debian

# The build folders of the release: the CPack builds' and the Debian builds' (dh's obj-*), whose
# compilers, headers and linked files tell the build record which Debian packages went into the packages.
# The build record of every file in the release, checked against them, the installed packages and what
# the builds used, once its check is shown to refuse a record that is wrong.
record_builds=("${build_dirs[@]}" build/debian/"$source"/obj-*)
for architecture in "${cross_architectures[@]}"; do
  record_builds+=(build/debian-"$architecture"/"$source"/obj-*)
done
run python_module buildinfo_selftest
run python_module buildinfo --write "$version" "$staging" "${record_builds[@]}"
run python_module buildinfo --check "$staging/$source.buildinfo" "${record_builds[@]}"
# The whole release, published at once.
mv "$staging" build/packages
rm -f "$unfinished"
echo
echo "$0: packages in build/packages:"
ls -l build/packages
