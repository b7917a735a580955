#!/usr/bin/env bash
# Tries tools/release.sh and the .deb's build as an adversary would, each in a clone of a checkout's HEAD in
# a scratch folder: folder names that a tool would run or cannot take, variables that tools read, a stop
# during the tests, a build/packages made by another during the release, and source archives that hold more
# than their tree. Says FAIL: and what went wrong for each fault found; exits with their number.
#
#   tools/tests/check-release.sh [CHECKOUT]    CHECKOUT defaults to the one this script is in
set -uo pipefail
top=$(cd "${1:-$(dirname "$0")/../..}" && pwd) || exit 2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
clone() { mkdir -p "$1" && git clone -q "$top" "$1/memento"; }
# release DIR LOG [VARIABLE=VALUE...]: runs the release in DIR's clone, its output in LOG; its status.
release() { (cd "$1/memento" && exec env "${@:3}" tools/release.sh) >"$2" 2>&1; }
pwned() { [ -z "$(find "$scratch" -name PWNED -delete -print)" ] || fail "$1: a part of a folder's name ran"; }

# Folder names: refused in one line, before anything is made, and never run.
long=$(printf 'l%.0s' {1..200})
for name in 'a"b' 'a;b' 'a$(shell touch PWNED)b' "$long"; do
  clone "names/$name"
  if release "names/$name" names.log; then
    fail "the release took the folder ${name:0:40}"
  elif [ "$(wc -l <names.log)" -ne 1 ] || [ -e "names/$name/memento/build" ]; then
    fail "the folder ${name:0:40} was refused after the release had begun, or not in one line:"
    tail -n 3 names.log
  fi
  pwned "the release in ${name:0:40}"
done
# The .deb alone, built as Debian builds it, in a folder whose name make would expand.
clone 'deb/a$(shell touch PWNED)b'
if (cd 'deb/a$(shell touch PWNED)b/memento' && DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage -us -uc -b) \
  >deb.log 2>&1; then
  fail "dpkg-buildpackage built in a folder holding a \$"
elif ! grep -q 'holds a \$' deb.log; then
  fail "dpkg-buildpackage in a folder holding a \$ failed without saying why:"; tail -n 3 deb.log
fi
pwned "dpkg-buildpackage in a folder holding a \$"

# Variables that tools read change no byte: the release gives a plain release's bytes, or refuses in one
# line that names the variable.
variables=(GZIP=--rsyncable XZ_OPT=--check=sha256 'DEB_BUILD_OPTIONS=noopt nocheck' TAR_OPTIONS=--exclude=LICENSE
  CMAKE_INSTALL_MODE=ABS_SYMLINK)
clone plain
release plain plain.log || { fail "a plain release failed:"; tail -n 5 plain.log; }
mv plain/memento/build/packages plain-packages
if release plain variables.log "${variables[@]}"; then
  plain/memento/tools/compare-releases.sh --exclude-directory-metadata=recursive plain-packages plain/memento/build/packages >compare.log 2>&1 ||
    { fail "variables changed the release's bytes:"; grep '^[-+│] ' compare.log | head -n 20; }
elif ! tail -n 1 variables.log | grep -qE 'GZIP|XZ_OPT|DEB_BUILD_OPTIONS|TAR_OPTIONS|CMAKE_INSTALL_MODE'; then
  fail "a release with variables set failed without naming one:"; tail -n 3 variables.log
fi

# A build/packages that another makes during the release is neither replaced nor nested into.
rm -rf plain/memento/build/packages
release plain race.log &
for _ in {1..600}; do [ ! -d plain/memento/build/release-staging ] || break; sleep 0.1; done
mkdir plain/memento/build/packages
if wait $!; then fail "the release published into a build/packages that it did not make"; fi
[ -z "$(ls -A plain/memento/build/packages)" ] ||
  fail "the release put into another's build/packages: $(ls plain/memento/build/packages)"
rm -rf plain/memento/build/packages

# A stop during the tests' waiting run, which `timeout` runs in a process group of its own, ends every
# process the release started, and the release says so last.
# ours ROOT: the processes whose folder or environment names a path in ROOT.
ours() {
  for process in /proc/[0-9]*; do
    if [[ $(readlink "$process/cwd" 2>/dev/null) == "$1"/* ]] ||
      tr '\0' '\n' 2>/dev/null <"$process/environ" | grep -qF "$1/"; then
      echo "${process#/proc/} $(tr '\0' ' ' 2>/dev/null <"$process/cmdline")"
    fi
  done
}
(cd plain/memento && exec tools/release.sh >"$scratch/stop.log" 2>&1) &
run=$!
waiting() {
  for process in $(pgrep -x timeout); do
    [[ $(readlink "/proc/$process/cwd") != "$scratch/plain"/* ]] || return 0
  done
  return 1
}
for _ in {1..3000}; do ! waiting || break; sleep 0.05; done
kill -TERM "$run"
wait "$run"
sleep 1
left=$(ours "$scratch/plain")
[ -z "$left" ] || { fail "processes outlived the stopped release:"; echo "$left"; kill -KILL $(cut -d' ' -f1 <<<"$left") 2>/dev/null; }
tail -n 1 stop.log | grep -q 'stopped by SIGTERM$' ||
  { fail "a stopped release's last line is not its stop:"; tail -n 3 stop.log; }

# A source archive is the tree, all of it: one that holds more is refused, even under a folder named build.
source=$(cd plain-packages && ls memento-demos-*.tar.gz | grep -v -- '-Linux-')
for extra in build/packages/EXTRA.txt doc/build/extra.md; do
  rm -rf archive && mkdir -p archive/tree && tar -xzf "plain-packages/$source" -C archive
  tar -xzf "plain-packages/$source" -C archive/tree
  mkdir -p "archive/${source%.tar.gz}/${extra%/*}" && echo extra >"archive/${source%.tar.gz}/$extra"
  tar -czf archive/more.tar.gz -C archive "${source%.tar.gz}"
  if (cd "archive/tree/${source%.tar.gz}" && MEMENTO_SOURCE_ARCHIVE=$scratch/archive/more.tar.gz tools/release.sh) \
    >archive.log 2>&1; then
    fail "a source archive that holds $extra more than its tree was published"
  fi
done

echo "$0: $failures faults found"
exit "$failures"
