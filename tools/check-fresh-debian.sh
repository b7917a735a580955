#!/usr/bin/env bash
# Proves what the README promises a new user, on a brand-new Debian: mmdebstrap makes a minimal root of the
# release SUITE from the package mirror that this machine's apt sources name, with this machine's apt
# settings, unpacks the committed tree in it (HEAD, as its source archive holds it), and runs there, with
# standard input at end of file:
#   readme   the README's build-and-run command, then its test command, then CONTRIBUTING's
#            AddressSanitizer check;
#   alone    the programs built by the plain `cmake -S . -B build && cmake --build build`, and one of them by
#            `--target`, with CMake, make and g++ alone installed (no Python, git or GoogleTest), then each
#            program run, whose bytes must be those of the same program of REFERENCE, the build folder
#            whose tests have held it to its declared output.
# The root lives in mmdebstrap's own mount and process namespaces, whose end ends every process and mount
# in it, and mmdebstrap removes it when the commands end, whatever happens.
#
#   tools/check-fresh-debian.sh SUITE readme             in a git checkout (CI runs it on trixie, as root)
#   tools/check-fresh-debian.sh SUITE alone REFERENCE    (CI runs it on bullseye, with build/release)
#
# mmdebstrap's log and the run's output go to build/fresh-SUITE/log.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/require.sh
require mmdebstrap:mmdebstrap git:git
usage() { echo "usage: $0 SUITE readme | SUITE alone REFERENCE" >&2; exit 2; }
[ $# -ge 2 ] || usage
suite=$1 mode=$2
case $mode in
  readme) [ $# = 2 ] || usage ;;
  alone) [ $# = 3 ] && [ -f "$3/programs.json" ] || usage; reference=$(cd "$3" && pwd) ;;
  *) usage ;;
esac
git rev-parse --verify -q HEAD >/dev/null || { echo "$0: not a git checkout: it runs the committed tree" >&2; exit 2; }
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "$0: warning: the work tree differs from HEAD; the fresh root runs HEAD" >&2
fi

if [ "$mode" = readme ]; then
  # The README's two commands, as it gives them: the one that builds the programs and runs them, and the
  # one that runs the tests.
  build_and_run=$(grep -m 1 -e '^apt-get update && apt-get install -y cmake g++ make && cmake -S \. -B build && cmake --build build && build/' README.md) ||
    { echo "$0: README.md no longer gives the build-and-run command this runs" >&2; exit 2; }
  test_command=$(grep -m 1 -F -x -e "apt-get update && apt-get install -y cmake ninja-build g++ libgtest-dev python3-markdown-it && cmake --workflow --preset release" README.md) ||
    { echo "$0: README.md no longer gives the test command this runs" >&2; exit 2; }
  # Then CONTRIBUTING's AddressSanitizer check: a newer GoogleTest allocates in ways an older does not.
  asan_command=$(grep -m 1 -F -x -e "apt-get update && apt-get install -y cmake ninja-build g++ libgtest-dev python3-markdown-it && cmake --workflow --preset asan" CONTRIBUTING.md) ||
    { echo "$0: CONTRIBUTING.md no longer gives the AddressSanitizer command this runs" >&2; exit 2; }
  commands="( $build_and_run ) </dev/null; ( $test_command ) </dev/null; ( $asan_command ) </dev/null"
else
  # The programs' names and files in the reference build, which the plain build puts in the same folders.
  mapfile -t programs < <(/usr/bin/python3 -B doc/tests/programs.py "$reference/programs.json")
  commands='apt-get update -q && apt-get install -y -q --no-install-recommends cmake make g++ >/dev/null
    if command -v python3 >/dev/null; then echo "python3 is installed: the build would not be CMake and g++ alone" >&2; exit 1; fi
    cmake -S . -B build && cmake --build build
    for program in "$@"; do cmake --build build --target "$program"; done
    mkdir -p /root/out
    for program in "$@"; do "build/$program/$program" </dev/null >"/root/out/$program"; done'
fi
# The same mirror as this machine's own package sources, Debian 13's suites on it.
mirror=$(sed -n 's/^URIs: *\([^ ]*\/debian\)$/\1/p' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -n 1)
[ -n "$mirror" ] || mirror=$(awk '$1 == "deb" && $2 ~ /\/debian$/ { print $2; exit }' /etc/apt/sources.list 2>/dev/null)
[ -n "$mirror" ] || { echo "$0: no Debian package source found in /etc/apt" >&2; exit 2; }

logs=$PWD/build/fresh-$suite
rm -rf "$logs"
mkdir -p "$logs/out"
# This machine's apt settings (a proxy, say), for mmdebstrap's apt and the root's; but not a file that
# sets dpkg's options or hooks: mmdebstrap calls dpkg through env, which takes no dpkg option.
apt_settings=()
for setting in /etc/apt/apt.conf.d/*; do
  if [ -f "$setting" ] && ! grep -q -i '^[[:space:]]*dpkg::' "$setting"; then
    apt_settings+=(--aptopt="$setting")
  fi
done
names=()
for line in "${programs[@]+"${programs[@]}"}"; do names+=("${line%%$'\t'*}"); done
# The hooks read what they need from the environment, as data: the commands, the programs' names (one a
# line; a name holds no space) and where the programs' output goes.
export MEMENTO_COMMANDS=$commands MEMENTO_OUT=$logs/out MEMENTO_PROGRAMS="${names[*]+"${names[*]}"}"
echo "$0: on a fresh Debian $suite from $mirror, HEAD $(git rev-parse --short HEAD): the $mode commands"
echo "$0: the log: $logs/log"
if ! mmdebstrap --mode=unshare --variant=minbase "${apt_settings[@]}" \
  --customize-hook='mkdir "$1/root/project" && git archive --format=tar HEAD | tar -x -C "$1/root/project"' \
  --customize-hook='chroot "$1" /usr/bin/env -i HOME=/root DEBIAN_FRONTEND=noninteractive \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    /bin/bash -c "set -e; cd /root/project; $MEMENTO_COMMANDS" bash $MEMENTO_PROGRAMS </dev/null' \
  --customize-hook='[ ! -d "$1/root/out" ] || cp -a "$1/root/out/." "$MEMENTO_OUT/"' \
  "$suite" /dev/null "deb $mirror $suite main" "deb $mirror $suite-updates main" \
  "deb ${mirror%/debian}/debian-security $suite-security main" >"$logs/log" 2>&1 </dev/null; then
  tail -n 60 "$logs/log" >&2
  echo "$0: the $mode commands failed on Debian $suite" >&2
  exit 1
fi
# Each program built alone writes the bytes of the reference build's, which its tests checked.
for line in "${programs[@]+"${programs[@]}"}"; do
  name=${line%%$'\t'*} file=${line#*$'\t'}
  "$file" </dev/null | cmp - "$logs/out/$name" ||
    { echo "$0: $name built with CMake and g++ alone on Debian $suite writes other bytes than $file" >&2; exit 1; }
done
echo "$0: the $mode commands pass on a fresh Debian $suite"
