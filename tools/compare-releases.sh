#!/usr/bin/env bash
# reprotest's diffoscope in tools/check-reproducible.sh: compares two releases' folders, and fails unless
# they hold the same files, each byte for byte the same, but for the Build-Date and Environment (the
# builder's locale and time zone) of the .buildinfo that dpkg-genbuildinfo writes of each .deb's build,
# which differ by design. diffoscope compares copies of both without those two fields, and shows each
# difference.
#
#   tools/compare-releases.sh [DIFFOSCOPE_OPTION...] FIRST SECOND
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 [DIFFOSCOPE_OPTION...] FIRST SECOND" >&2; exit 2; }
copies=$(mktemp -d)
trap 'rm -rf "$copies"' EXIT
cp -a "${@: -2:1}" "$copies/first"
cp -a "${@: -1}" "$copies/second"
find "$copies" -type f -name '*_*_*.buildinfo' -exec \
  sed -i -e '/^Build-Date:/d' -e '/^Environment:/,/^[^ ]/{/^Environment:/d;/^ /d}' {} +
diffoscope "${@:1:$#-2}" "$copies/first" "$copies/second"
