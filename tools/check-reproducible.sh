#!/usr/bin/env bash
# Proves the release reproducible whoever makes it, wherever, and from the source archive alone: makes a
# release in this checkout (tools/release.sh), then unpacks its source archive outside the checkout and
# makes the release again there, with git out of reach and with everything else that a second builder's
# machine would change changed too, and fails unless every file in build/packages is byte for byte the same:
# the packages, the Debian source package, their .sha256 files, the source archive and the release's
# .buildinfo. The .buildinfo that dpkg-genbuildinfo writes for each .deb records the time of the build and
# the builder's locale and time zone, by design: those two fields may differ, and nothing else in it.
#
#   first release    this checkout, the caller's user and environment, LC_ALL=C, TZ=UTC, umask 0022, and
#                    the git settings that would change the source archive if the release let them:
#                    core.autocrlf=true (CR LF line ends) and tar.umask=user (the modes of umask 0022)
#   second release   the unpacked source archive, in a folder of another path and length whose name holds
#                    a space, Chinese characters and a comma, reached through a symbolic link, and seen
#                    through disorderfs, which lists every folder in a shuffled order; as the unprivileged
#                    user memento-builder (made when missing; the caller's own user when not run as root);
#                    with only a few environment variables, one of them unknown to the build, one
#                    SOURCE_DATE_EPOCH, the release's own time, which the first release is not given,
#                    another HOME and PATH; LANG=fr_CH.UTF-8, LC_ALL=zh_CN.UTF-8 and LANGUAGE=de:zh_CN,
#                    with the compiler's translations installed, so that it speaks German, which
#                    translates words that it writes into the debugging data (Chinese does not);
#                    TZ=Pacific/Kiritimati (UTC+14); umask 0002; address space randomisation off; and the clock 308
#                    days ahead (libfaketime, monotonic clocks left alone, so that time-outs still measure
#                    real time)
#
#   tools/check-reproducible.sh
#
# First it proves that a release refuses, each in one line and before anything is built, a compiler or
# flags in the environment and a SOURCE_DATE_EPOCH of another time than the release's. Leaves the
# checkout's release in build/packages. A file that differs is named, and shown by diffoscope
# when it is installed.
set -euo pipefail
cd "$(dirname "$0")/.."

. tools/require.sh
require cmake:cmake git:git tar:tar cmp:diffutils setpriv:util-linux setarch:util-linux disorderfs:disorderfs \
  faketime:faketime
if [ "$(git rev-parse --show-toplevel 2>/dev/null)" != "$(pwd -P)" ]; then
  echo "$0: not a git checkout; the source archive is made from a commit" >&2
  exit 2
fi
for locale in fr_CH.utf8 zh_CN.utf8; do
  locale -a | grep -x "$locale" >/dev/null || missing "the locale $locale" locales-all
done
# GCC's German messages, so that the second release meets a translated compiler.
[ -f /usr/share/locale/de/LC_MESSAGES/gcc-12.mo ] || missing "GCC's translations" gcc-12-locales

release_time=$(dpkg-parsechangelog -S Timestamp)
for setting in CC=clang CXX=clang++ CXXFLAGS=-O0 LDFLAGS=-s "SOURCE_DATE_EPOCH=$((release_time + 1))"; do
  if refusal=$(env "$setting" tools/release.sh 2>&1 >/dev/null) ||
    [ "$(printf '%s\n' "$refusal" | wc -l)" != 1 ] || [[ $refusal != *"${setting%%=*} is "* ]]; then
    echo "$0: a release with $setting in the environment is not refused in one line that names it:" >&2
    printf '%s\n' "$refusal" >&2
    exit 1
  fi
  echo "$0: $setting in the environment is refused: $refusal"
done

started=$SECONDS
(umask 0022 && LC_ALL=C TZ=UTC GIT_CONFIG_COUNT=2 GIT_CONFIG_KEY_0=core.autocrlf GIT_CONFIG_VALUE_0=true \
  GIT_CONFIG_KEY_1=tar.umask GIT_CONFIG_VALUE_1=user tools/release.sh)
top=memento-demos-$(cmake -P tools/project_version.cmake)
source=build/packages/$top.tar.gz
if [ ! -f "$source" ]; then
  echo "$0: the release made no source archive $source" >&2
  exit 1
fi
first_time=$((SECONDS - started))

# The second builder. Run as root, as CI is, it is a user of its own; otherwise it can only be the caller.
if [ "$(id -u)" -eq 0 ]; then
  builder=memento-builder
  if ! id "$builder" >/dev/null 2>&1; then
    useradd --system --user-group --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$builder"
  fi
else
  builder=$(id -un)
  echo "$0: not root, so the second release is made by the same user, $builder" >&2
fi
# Only root can become another user; a caller who is not root stays who they are.
as_builder=()
if [ "$(id -u)" -eq 0 ]; then
  as_builder=(setpriv --reuid="$(id -u "$builder")" --regid="$(id -g "$builder")" --init-groups)
fi

scratch=$(mktemp -d /tmp/memento-reproducible.XXXXXX)
mounted=false
# Unmounting ends disorderfs. Should that fail, nothing is removed: the tree would still be in use.
cleanup() {
  if $mounted && ! { fusermount -u "$shuffled" 2>/dev/null || umount "$shuffled"; }; then
    echo "$0: could not unmount $shuffled; $scratch is left as it is" >&2
    return
  fi
  rm -rf --one-file-system "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
chmod 0755 "$scratch"
# The shuffled view of the tree lies in a folder whose name holds a space, Chinese characters and a comma,
# and the build reaches it through a symbolic link named so too, so that its logical and physical paths
# differ and both hold all three.
shuffled="$scratch/源码 目录,二"
link="$scratch/链接 到,源码"
mkdir "$scratch/tree" "$shuffled" "$scratch/home" "$scratch/no-git"
ln -s "$shuffled" "$link"
cp "$source" "$scratch/"
# Any call of git in the second release fails, and no checkout lies above the unpacked tree.
printf '#!/bin/sh\necho "git is out of reach in this check" >&2\nexit 127\n' >"$scratch/no-git/git"
chmod 0755 "$scratch/no-git/git"
chmod 0644 "$scratch/$top.tar.gz"
chown "$builder:" "$scratch/tree" "$shuffled" "$scratch/home" 2>/dev/null || true
"${as_builder[@]}" sh -c 'umask 0002 && tar -xzf "$1" -C "$2"' sh "$scratch/$top.tar.gz" "$scratch/tree"
if [ "$(ls -A "$scratch/tree")" != "$top" ] || [ -e "$scratch/tree/$top/.git" ]; then
  echo "$0: $source does not hold exactly one folder $top/ with no .git" >&2
  exit 1
fi
multi_user=()
if [ "$(id -u)" -eq 0 ]; then multi_user=(--multi-user=yes); fi
disorderfs --quiet --shuffle-dirents=yes "${multi_user[@]}" "$scratch/tree" "$shuffled"
mounted=true

echo
echo "$0: releasing again from $top, unpacked in $shuffled, through $link, as $builder, varied"
started=$SECONDS
"${as_builder[@]}" env -i SOURCE_DATE_EPOCH="$release_time" \
  HOME="$scratch/home" PATH="$scratch/no-git:/usr/local/bin:/usr/bin:/bin:/usr/local/sbin:/usr/sbin:/sbin" \
  LANG=fr_CH.UTF-8 LC_ALL=zh_CN.UTF-8 LANGUAGE=de:zh_CN TZ=Pacific/Kiritimati GIT_CEILING_DIRECTORIES="$scratch" \
  MEMENTO_SOURCE_ARCHIVE="$scratch/$top.tar.gz" MEMENTO_UNRELATED_SETTING="not read by the build" \
  setarch "$(uname -m)" --addr-no-randomize \
  faketime -m --exclude-monotonic -f +308d \
  bash -c 'umask 0002 && cd "$1" && tools/release.sh' bash "$link/$top"
second_time=$((SECONDS - started))

first=build/packages
second=$shuffled/$top/build/packages
list() { find "$1" -mindepth 1 -maxdepth 1 -printf '%f\n' | sort; }
# A record of dpkg-genbuildinfo without its Build-Date and Environment fields.
without_build_time() {
  awk '/^Build-Date:/ { next } /^Environment:/ { skip = 1; next } skip && /^ / { next } { skip = 0; print }' "$1"
}
differ=0
if [ "$(list "$first")" != "$(list "$second")" ]; then
  echo "$0: the two releases hold other files:" >&2
  diff <(list "$first") <(list "$second") >&2 || true
  differ=1
fi
while read -r name; do
  [ -f "$second/$name" ] || continue
  if cmp -s "$first/$name" "$second/$name"; then
    echo "$0: $name: the same bytes in both releases"
  elif [[ $name == *_*_*.buildinfo ]] &&
    cmp -s <(without_build_time "$first/$name") <(without_build_time "$second/$name"); then
    echo "$0: $name: the same in both releases but for its Build-Date and Environment"
  else
    echo "$0: $name differs between the checkout's release and the varied one from the source archive" >&2
    if command -v diffoscope >/dev/null; then diffoscope --text - "$first/$name" "$second/$name" | head -n 100 >&2 || true; fi
    differ=1
  fi
done < <(list "$first")
echo "$0: the first release took ${first_time}s, the second ${second_time}s"
exit "$differ"
