#!/usr/bin/env bash
# Proves what the README promises a new user, on a brand-new Debian: debootstraps a minimal root of the
# release SUITE from the package mirror that this machine's apt sources name, unpacks the committed tree in
# it (HEAD, as its source archive holds it), and runs there, with standard input at end of file:
#   readme   the README's build-and-run command, then its test command, then CONTRIBUTING's
#            AddressSanitizer check;
#   alone    the programs built by the plain `cmake -S . -B build && cmake --build build`, and one of them by
#            `--target`, with CMake, make and g++ alone installed (no Python, git or GoogleTest), then each
#            program run, whose bytes must be those of the same program of REFERENCE, the build folder
#            whose tests have held it to its declared output.
# Whatever happens, it then ends every process still running in the root, detaches every mount under it,
# and removes it only when nothing is mounted there, never crossing into another file system.
#
#   tools/check-fresh-debian.sh SUITE readme             as root, in a git checkout (CI runs it on trixie)
#   tools/check-fresh-debian.sh SUITE alone REFERENCE    (CI runs it on bullseye, with build/release)
#
# debootstrap's log and the run's output go to build/fresh-SUITE/.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/require.sh
require debootstrap:debootstrap git:git findmnt:util-linux
usage() { echo "usage: $0 SUITE readme | SUITE alone REFERENCE" >&2; exit 2; }
[ $# -ge 2 ] || usage
suite=$1 mode=$2
case $mode in
  readme) [ $# = 2 ] || usage ;;
  alone) [ $# = 3 ] && [ -f "$3/programs.json" ] || usage; reference=$(cd "$3" && pwd) ;;
  *) usage ;;
esac
[ "$(id -u)" = 0 ] || { echo "$0: making and entering a Debian root needs root" >&2; exit 2; }
git rev-parse --verify -q HEAD >/dev/null || { echo "$0: not a git checkout: it runs the committed tree" >&2; exit 2; }
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "$0: warning: the work tree differs from HEAD; the fresh root runs HEAD" >&2
fi

if [ "$mode" = readme ]; then
  # The README's two commands, as it gives them: the one that builds the programs and runs them, and the
  # one that runs the tests.
  build_and_run=$(grep -m 1 -e '^apt-get update && apt-get install -y cmake g++ make && cmake -S \. -B build && cmake --build build && build/' README.md) ||
    { echo "$0: README.md no longer gives the build-and-run command this runs" >&2; exit 2; }
  test_command=$(grep -m 1 -F -x -e "apt-get update && apt-get install -y cmake ninja-build g++ libgtest-dev python3-markdown-it python3-debian && cmake --workflow --preset release" README.md) ||
    { echo "$0: README.md no longer gives the test command this runs" >&2; exit 2; }
  # Then CONTRIBUTING's AddressSanitizer check: a newer GoogleTest allocates in ways an older does not.
  asan_command=$(grep -m 1 -F -x -e "apt-get update && apt-get install -y cmake ninja-build g++ libgtest-dev python3-markdown-it python3-debian && cmake --workflow --preset asan" CONTRIBUTING.md) ||
    { echo "$0: CONTRIBUTING.md no longer gives the AddressSanitizer command this runs" >&2; exit 2; }
  commands="( $build_and_run ) </dev/null; ( $test_command ) </dev/null; ( $asan_command ) </dev/null"
else
  # The programs' names and files in the reference build, which the plain build puts in the same folders.
  mapfile -t programs < <(python_module programs "$reference/programs.json")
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
mkdir -p "$logs"
root=$(mktemp -d "${TMPDIR:-/var/tmp}/fresh-$suite.XXXXXX")
cleanup() {
  set +e
  local p pid left
  for p in /proc/[0-9]*; do # whatever the commands left running in the root
    [ "$(readlink "$p/root" 2>/dev/null)" = "$root" ] && pid=${p#/proc/} && kill -KILL "$pid" 2>/dev/null
  done
  sleep 0.2
  findmnt -rn -o TARGET | awk -v r="$root/" 'index($0, r) == 1' | sort -r | while read -r m; do
    umount "$m" 2>/dev/null || umount -l "$m" 2>/dev/null
  done
  left=$(findmnt -rn -o TARGET | awk -v r="$root/" 'index($0, r) == 1')
  if [ -n "$left" ]; then
    echo "$0: mounts remain under $root, so it is left in place: $left" >&2
    return
  fi
  rm -rf --one-file-system "$root"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

echo "$0: making a fresh Debian $suite root from $mirror (log: $logs/debootstrap.log)"
debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$logs/debootstrap.log" 2>&1 ||
  { tail -n 20 "$logs/debootstrap.log" >&2; echo "$0: debootstrap failed" >&2; exit 1; }
printf 'Types: deb\nURIs: %s\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n\nTypes: deb\nURIs: %s\nSuites: %s-security\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
  "$mirror" "$suite" "$suite" "${mirror%/debian}/debian-security" "$suite" >"$root/etc/apt/sources.list.d/debian.sources"
rm -f "$root/etc/apt/sources.list"
# This machine's apt settings (a proxy, say), and no question from a changed configuration file.
cp -a /etc/apt/apt.conf.d/. "$root/etc/apt/apt.conf.d/"
printf 'Dpkg::Options { "--force-confdef"; "--force-confold"; };\n' >"$root/etc/apt/apt.conf.d/90no-prompt"
[ -f /etc/resolv.conf ] && cp -L /etc/resolv.conf "$root/etc/resolv.conf"
mkdir -p "$root/root/project"
git archive --format=tar HEAD | tar -x -C "$root/root/project"
mount --bind /proc "$root/proc"
mount --rbind /dev "$root/dev"
mount --make-rslave "$root/dev"
mount --bind /sys "$root/sys"

echo "$0: on Debian $suite, HEAD $(git rev-parse --short HEAD): the $mode commands (output: $logs/run.log)"
names=()
for line in "${programs[@]+"${programs[@]}"}"; do names+=("${line%%$'\t'*}"); done
status=0
chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  DEBIAN_FRONTEND=noninteractive /bin/bash -c "set -e; cd /root/project; $commands" bash "${names[@]+"${names[@]}"}" \
  >"$logs/run.log" 2>&1 </dev/null || status=$?
if [ "$status" != 0 ]; then
  tail -n 60 "$logs/run.log" >&2
  echo "$0: the $mode commands failed on Debian $suite (exit status $status)" >&2
  exit 1
fi
# Each program built alone writes the bytes of the reference build's, which its tests checked.
for line in "${programs[@]+"${programs[@]}"}"; do
  name=${line%%$'\t'*} file=${line#*$'\t'}
  "$file" </dev/null | cmp - "$root/root/out/$name" ||
    { echo "$0: $name built with CMake and g++ alone on Debian $suite writes other bytes than $file" >&2; exit 1; }
done
tail -n 3 "$logs/run.log"
echo "$0: the $mode commands pass on a fresh Debian $suite"
