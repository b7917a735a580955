#!/usr/bin/env bash
# Refuses builds that link or depend on a Debian source package without a line in the licence table
# (packaging/licences.txt): a user's build only warns about one, but a release names the licence of all it
# holds. Prints each build's warning and exits 1 when any build has one.
#
#   tools/check-licence-table.sh BUILD_DIR...
set -euo pipefail
refused=0
for build in "$@"; do
  # One list for a build's programs, and one for each .deb whose bill it wrote.
  for list in "$build"/third-party/unlisted*.txt; do
    if [ -s "$list" ]; then
      echo "$0: $build: the licence table lacks a source package, so this is no release:" >&2
      cat "$list" >&2
      refused=1
    fi
  done
done
exit "$refused"
