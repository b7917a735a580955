#!/usr/bin/env bash
# Makes a release in this checkout (tools/release.sh, left in build/packages), then has reprotest make it
# twice more from its source archive, unpacked, the second time with reprotest's variations, and fails
# unless both give the same files byte for byte (tools/compare-releases.sh). doc/release.md says what is not
# varied and why.
#
#   tools/check-reproducible.sh
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/require.sh
require reprotest:reprotest diffoscope:diffoscope-minimal disorderfs:disorderfs faketime:faketime

tools/release.sh
source=$(dpkg-parsechangelog -S Source)-$(cmake -P tools/project_version.cmake)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "build/packages/$source.tar.gz" "$scratch/"
tar -xzf "$scratch/$source.tar.gz" -C "$scratch"
# The release reads the archive's name from the environment, which reprotest passes on. Monotonic clocks
# are left alone by faketime, so that time-outs measure real time.
started=$SECONDS
MEMENTO_SOURCE_ARCHIVE=$scratch/$source.tar.gz FAKETIME_DONT_FAKE_MONOTONIC=1 \
  reprotest --vary=-user_group,-domain_host --min-cpus=$((($(nproc) + 1) / 2)) \
  --diffoscope="$PWD/tools/compare-releases.sh" --build-command=tools/release.sh \
  "$scratch/$source" 'build/packages/*' -- null
echo "$0: reprotest's two releases took $((SECONDS - started))s"
