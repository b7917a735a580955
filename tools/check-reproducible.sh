#!/usr/bin/env bash
# Proves the release reproducible whoever makes it, wherever, and from the source archive alone: makes a
# release in this checkout (tools/release.sh), then has Debian's reprotest make it again from the source
# archive, unpacked outside the checkout, with git out of reach and with what a second builder's machine
# would change changed, and fails unless the second build/packages holds the same files, each byte for byte
# the same, but for the Build-Date and Environment of dpkg-genbuildinfo's records (tools/compare-releases.sh).
#
#   first release    this checkout, the caller's user, LC_ALL=C, TZ=UTC, umask 0022, address space
#                    randomisation off, and the git settings that would change the source archive if the
#                    release let them: core.autocrlf=true (CR LF line ends) and tar.umask=user
#   second release   reprotest's experiment build (its control build is the first release), from the
#                    unpacked source archive, run as the unprivileged user memento-builder (made when
#                    missing; the caller's own user when not run as root), with reprotest's variations:
#                    another folder, seen through disorderfs in a shuffled order; another HOME; PATH and
#                    the environment with a variable that no build reads; TZ=GMT-14 (UTC+14); umask 0002;
#                    address space randomisation on; some of the CPUs; the clock 308 days ahead
#                    (libfaketime, monotonic clocks left alone, so that time-outs still measure real time);
#                    and, given here, SOURCE_DATE_EPOCH as the release's own time, which the first release
#                    is not given, and LANG=fr_CH.UTF-8 LC_ALL=zh_CN.UTF-8 LANGUAGE=de:zh_CN
#
#   tools/check-reproducible.sh
#
# What reprotest cannot vary here is varied around it. Its user variation calls `sudo -h localhost`, which
# Debian 12's sudo refuses, so reprotest itself runs as memento-builder. Its locale variation gives LANGUAGE
# the locale's own language first, and GCC's Chinese leaves `<built-in>` untranslated in the debugging data,
# so the build command sets a German LANGUAGE (gcc-12-locales) in a Chinese locale. Its build folder is
# written into its shell script unquoted, so its temporary folder (TMPDIR) is reached through a symbolic
# link whose name holds Chinese characters and a comma, to a folder whose name holds a space too; the
# release itself runs without TMPDIR, as the first does (lintian fails in a TMPDIR that is not ASCII). Its
# host name variation is not used: without sudo it makes the build root in a user namespace. Its kernel
# variation is not used: it picks at random whether the build sees a 2.6 kernel.
#
# First it proves that a release refuses, each in one line and before anything is built, a compiler or
# flags in the environment and a SOURCE_DATE_EPOCH of another time than the release's. Leaves the
# checkout's release in build/packages.
set -euo pipefail
cd "$(dirname "$0")/.."

. tools/require.sh
require git:git tar:tar dpkg-parsechangelog:dpkg-dev reprotest:reprotest diffoscope:diffoscope-minimal \
  setpriv:util-linux setarch:util-linux disorderfs:disorderfs faketime:faketime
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
  GIT_CONFIG_KEY_1=tar.umask GIT_CONFIG_VALUE_1=user \
  setarch "$(uname -m)" --addr-no-randomize tools/release.sh)
first_time=$((SECONDS - started))
version=$(dpkg-parsechangelog -SVersion)
top=$(dpkg-parsechangelog -SSource)-${version%-*}
source=build/packages/$top.tar.gz
[ -f "$source" ] || { echo "$0: the release made no source archive $source" >&2; exit 1; }

# The second builder. Run as root, as CI is, it is a user of its own; otherwise it can only be the caller.
as_builder=()
if [ "$(id -u)" -eq 0 ]; then
  builder=memento-builder
  if ! id "$builder" >/dev/null 2>&1; then
    useradd --system --user-group --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$builder"
  fi
  as_builder=(setpriv --reuid="$(id -u "$builder")" --regid="$(id -g "$builder")" --init-groups)
else
  builder=$(id -un)
  echo "$0: not root, so the second release is made by the same user, $builder" >&2
fi

scratch=$(mktemp -d /tmp/memento-reproducible.XXXXXX)
trap 'rm -rf --one-file-system "$scratch"' EXIT
trap 'exit 130' INT TERM
chmod 0755 "$scratch"
temporary="$scratch/源码 目录,二"
mkdir "$scratch/tree" "$temporary" "$scratch/no-git" "$scratch/control"
ln -s "$temporary" "$scratch/链接,到源码"
# reprotest's control build, as reprotest would have copied it back: the first release.
mkdir -p "$scratch/control/source-root/build"
cp -a build/packages "$scratch/control/source-root/build/"
cp "$source" "$scratch/"
chmod 0644 "$scratch/$top.tar.gz"
# Any call of git in the second release fails, and no checkout lies above the unpacked tree.
printf '#!/bin/sh\necho "git is out of reach in this check" >&2\nexit 127\n' >"$scratch/no-git/git"
chmod 0755 "$scratch/no-git/git"
# The comparison, which the builder runs: a copy, since the builder may not reach this checkout (one in
# root's home, say).
install -m 0755 tools/compare-releases.sh "$scratch/compare-releases.sh"
chown "$builder:" "$scratch/tree" "$temporary"
"${as_builder[@]}" sh -c 'umask 0002 && tar -xzf "$1" -C "$2"' sh "$scratch/$top.tar.gz" "$scratch/tree"
if [ "$(ls -A "$scratch/tree")" != "$top" ] || [ -e "$scratch/tree/$top/.git" ]; then
  echo "$0: $source does not hold exactly one folder $top/ with no .git" >&2
  exit 1
fi

echo
echo "$0: releasing again from $top, by reprotest, as $builder, varied"
started=$SECONDS
status=0
"${as_builder[@]}" env -i SOURCE_DATE_EPOCH="$release_time" MEMENTO_SOURCE_ARCHIVE="$scratch/$top.tar.gz" \
  PATH="$scratch/no-git:/usr/local/bin:/usr/bin:/bin:/usr/local/sbin:/usr/sbin:/sbin" \
  TMPDIR="$scratch/链接,到源码" GIT_CEILING_DIRECTORIES="$scratch" FAKETIME_DONT_FAKE_MONOTONIC=1 \
  sh -c 'cd / && umask 0002 && exec "$@"' sh \
  reprotest --vary=-user_group,-domain_host,-kernel,-locales --vary=time.faketimes=+308days \
  --min-cpus=$((($(nproc) + 1) / 2)) --control-build="$scratch/control" \
  --diffoscope="$scratch/compare-releases.sh" \
  --build-command='env -u TMPDIR LANG=fr_CH.UTF-8 LC_ALL=zh_CN.UTF-8 LANGUAGE=de:zh_CN tools/release.sh' \
  "$scratch/tree/$top" 'build/packages/*' -- null || status=$?
echo "$0: the first release took ${first_time}s, the second $((SECONDS - started))s"
exit "$status"
