#!/usr/bin/env bash
# Proves that the source archive rebuilds the release: makes a release in this checkout (tools/release.sh),
# unpacks its source archive into an empty folder outside the checkout, makes the release again there with
# git out of reach, and fails unless the .deb, .tar.gz and .zip of both, and their bills of materials, are
# byte for byte the same. Both are packed by the same user, as the .tar.gz and .zip record who packed them.
#
#   tools/check-source-release.sh
#
# Leaves the checkout's release in build/packages.
set -euo pipefail
cd "$(dirname "$0")/.."

. tools/require.sh
require git:git tar:tar sha256sum:coreutils
if [ "$(git rev-parse --show-toplevel 2>/dev/null)" != "$PWD" ]; then
  echo "$0: not a git checkout; the source archive is made from a commit" >&2
  exit 2
fi

tools/release.sh
mapfile -t sources < <(ls build/packages/memento-demos-[0-9]*.tar.gz | grep -v -- '-Linux-')
if [ "${#sources[@]}" -ne 1 ]; then
  echo "$0: expected one source archive in build/packages, found: ${sources[*]}" >&2
  exit 1
fi
source=${sources[0]}
top=$(basename "$source" .tar.gz)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
tar -xzf "$source" -C "$scratch"
if [ "$(ls -A "$scratch")" != "$top" ] || [ -e "$scratch/$top/.git" ]; then
  echo "$0: $source does not hold exactly one folder $top/ with no .git" >&2
  exit 1
fi

# Any call of git in the second release fails, and no checkout lies above the unpacked tree.
mkdir "$scratch/no-git"
printf '#!/bin/sh\necho "git is out of reach in this check" >&2\nexit 127\n' >"$scratch/no-git/git"
chmod +x "$scratch/no-git/git"
echo
echo "$0: releasing again from $top, unpacked in $scratch, without git"
(cd "$scratch/$top" && PATH="$scratch/no-git:$PATH" GIT_CEILING_DIRECTORIES="$scratch" tools/release.sh)

differ=0
for package in build/packages/*.deb build/packages/*-Linux-*.tar.gz build/packages/*.zip build/packages/*.cdx.json; do
  name=$(basename "$package")
  if cmp -s "$package" "$scratch/$top/build/packages/$name"; then
    echo "$0: $name: the same bytes from the checkout and from the source archive"
  else
    echo "$0: $name differs between the checkout's release and the source archive's" >&2
    differ=1
  fi
done
exit "$differ"
