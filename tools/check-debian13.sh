#!/usr/bin/env bash
# Proves the README's two commands on a brand-new Debian 13: debootstraps a minimal Debian 13 (trixie) root
# from the package mirror that this machine's apt sources name, unpacks the committed tree in it (HEAD, as
# its source archive holds it), and runs there the README's build-and-run command, with standard input at
# end of file, then its test command, then CONTRIBUTING's AddressSanitizer check (Debian 13's GoogleTest
# allocates in ways that Debian 12's does not). Whatever happens, it then ends every process still running in the
# root, detaches every mount under it, and removes it only when nothing is mounted there, never crossing
# into another file system.
#
#   tools/check-debian13.sh        as root, in a git checkout (CI runs it; it takes a few minutes)
#
# debootstrap's log and the run's output go to build/debian13/.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/require.sh
require debootstrap:debootstrap git:git findmnt:util-linux
[ "$(id -u)" = 0 ] || { echo "$0: making and entering a Debian root needs root" >&2; exit 2; }
git rev-parse --verify -q HEAD >/dev/null || { echo "$0: not a git checkout: it runs the committed tree" >&2; exit 2; }
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "$0: warning: the work tree differs from HEAD; Debian 13 runs HEAD" >&2
fi

# The README's two commands, as it gives them.
prefix='apt-get update && apt-get install -y cmake ninja-build g++ libgtest-dev python3-markdown-it python3-debian && '
build_and_run=$(grep -m 1 -F -x -e "${prefix}cmake --preset release && cmake --build --preset release && build/release/switchsave/switchsave && build/release/fightersave/fightersave" README.md) ||
  { echo "$0: README.md no longer gives the build-and-run command this runs" >&2; exit 2; }
test_command=$(grep -m 1 -F -x -e "${prefix}cmake --workflow --preset release" README.md) ||
  { echo "$0: README.md no longer gives the test command this runs" >&2; exit 2; }
asan_command=$(grep -m 1 -F -x -e "${prefix}cmake --workflow --preset asan" CONTRIBUTING.md) ||
  { echo "$0: CONTRIBUTING.md no longer gives the AddressSanitizer command this runs" >&2; exit 2; }

# The same mirror as this machine's own package sources, Debian 13's suites on it.
mirror=$(sed -n 's/^URIs: *\([^ ]*\/debian\)$/\1/p' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -n 1)
[ -n "$mirror" ] || mirror=$(awk '$1 == "deb" && $2 ~ /\/debian$/ { print $2; exit }' /etc/apt/sources.list 2>/dev/null)
[ -n "$mirror" ] || { echo "$0: no Debian package source found in /etc/apt" >&2; exit 2; }

logs=$PWD/build/debian13
mkdir -p "$logs"
root=$(mktemp -d "${TMPDIR:-/var/tmp}/debian13.XXXXXX")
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

echo "$0: making a fresh Debian 13 root from $mirror (log: $logs/debootstrap.log)"
debootstrap --variant=minbase trixie "$root" "$mirror" >"$logs/debootstrap.log" 2>&1 ||
  { tail -n 20 "$logs/debootstrap.log" >&2; echo "$0: debootstrap failed" >&2; exit 1; }
printf 'Types: deb\nURIs: %s\nSuites: trixie trixie-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n\nTypes: deb\nURIs: %s\nSuites: trixie-security\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
  "$mirror" "${mirror%/debian}/debian-security" >"$root/etc/apt/sources.list.d/debian.sources"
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

echo "$0: on Debian 13, HEAD $(git rev-parse --short HEAD): the README's build-and-run command, its test command and the AddressSanitizer check (output: $logs/run.log)"
status=0
chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  DEBIAN_FRONTEND=noninteractive /bin/bash -c "set -e; cd /root/project; ( $build_and_run ) </dev/null; ( $test_command ) </dev/null; ( $asan_command ) </dev/null" \
  >"$logs/run.log" 2>&1 </dev/null || status=$?
if [ "$status" != 0 ]; then
  tail -n 60 "$logs/run.log" >&2
  echo "$0: the README's commands or the AddressSanitizer check failed on Debian 13 (exit status $status)" >&2
  exit 1
fi
tail -n 3 "$logs/run.log"
echo "$0: the README's commands and the AddressSanitizer check pass on a fresh Debian 13"
