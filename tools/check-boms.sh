#!/usr/bin/env bash
# Checks the bills of materials of a release offline: every FILE.cdx.json in build/packages (or the
# folders given) by the CycloneDX library's schema and model (tools/check-boms.js); each .deb's bill's
# start files against its programs' symbols, and each .zip's bill's DLLs against its programs' imports
# (memento.bom --check); and every licence and exception id against the notice texts of its component,
# as Debian's licensecheck names them (python/memento/licence_ids.py). check-boms.js and the licence
# check first prove that they refuse bills made to break them, and the start files' check that it
# refuses a bill with any one of them left out.
#
#   tools/check-boms.sh [--install] [FOLDER...]
#
# The validator and the lists it reads live in build/cdx-validator, at the versions pinned below; --install
# puts them there with npm first (the only step that reaches the npm registry).
set -euo pipefail
cd "$(dirname "$0")/.."

validator=build/cdx-validator
# cyclonedx-library 7.1.0 is the newest that declares Debian 12's Node.js 18 among its engines (8.0.0 and
# later ask for 20.18), and models a bill's tools as CycloneDX 1.6 writes them.
pinned=(@cyclonedx/cyclonedx-library@7.1.0 ajv@8.17.1 ajv-formats@3.0.1 ajv-formats-draft2019@1.6.1
  spdx-expression-parse@4.0.0 spdx-license-ids@3.0.20 spdx-exceptions@2.5.0 packageurl-js@2.0.1
  spdx-license-list@6.12.0)

. tools/require.sh
require node:nodejs /usr/bin/python3:python3 readelf:binutils dpkg-deb:dpkg licensecheck:licensecheck
folders=()
for arg in "$@"; do
  case "$arg" in
    --install)
      npm_install "$validator" "${pinned[@]}"
      ;;
    *) folders+=("$arg") ;;
  esac
done
[ "${#folders[@]}" -gt 0 ] || folders=(build/packages)
# Every pinned package must be there at its version: a folder installed for older pins is installed anew.
for package in "${pinned[@]}"; do
  if [ "$(node -p "try { require('./$validator/node_modules/${package%@*}/package.json').version }
      catch { '' }")" != "${package##*@}" ]; then
    echo "$0: no ${package} in $validator; run $0 --install first" >&2
    exit 2
  fi
done
export NODE_PATH=$PWD/$validator/node_modules

bills=()
for folder in "${folders[@]}"; do
  for bill in "$folder"/*.cdx.json; do
    [ -f "$bill" ] && bills+=("$bill")
  done
done
if [ "${#bills[@]}" -eq 0 ]; then
  echo "$0: no .cdx.json in ${folders[*]}; make a release first (tools/release.sh)" >&2
  exit 1
fi

LC_ALL=C node tools/check-boms.js "${bills[@]}"
for folder in "${folders[@]}"; do
  LC_ALL=C python_module bom --check "$folder"
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
match_licences() {
  LC_ALL=C python_module licence_ids --top "$PWD" "$@"
}

# The matcher must refuse an id whose text the notice does not hold, and name the id that the text does
# match: a component whose copyright file holds SPDX's SMLNJ text, laid out as a Debian copyright file lays
# out a licence, labelled dtoa; and one whose copyright file points to the GPL's common text, labelled MIT.
# The same two, labelled SMLNJ and GPL-3.0-or-later, must pass.
mkdir -p "$scratch/doc/fixture-smlnj" "$scratch/doc/fixture-gpl" "$scratch/match"
/usr/bin/python3 -B - "$validator/node_modules/spdx-license-list/spdx-full.json" "$scratch" <<'EOF'
import json, sys, textwrap
full, scratch = sys.argv[1:]
with open(full, encoding="utf-8") as f:
    text = json.load(f)["SMLNJ"]["licenseText"]
paragraphs = [" " + "\n ".join(textwrap.wrap(p, 70)) for p in text.split("\n\n") if p.strip()]
with open(f"{scratch}/doc/fixture-smlnj/copyright", "w", encoding="utf-8") as f:
    f.write("Files: *\nCopyright: 1997 the fixture's authors\nLicense: fixture\n" + "\n .\n".join(paragraphs) + "\n")
with open(f"{scratch}/doc/fixture-gpl/copyright", "w", encoding="utf-8") as f:
    f.write("On Debian systems the GNU General Public License version 3 is in /usr/share/common-licenses/GPL-3.\n")
def component(name, package, spdx_id):
    return {"name": name, "licenses": [{"license": {"id": spdx_id}}],
            "properties": [{"name": "memento:debian-package", "value": package}]}
bill = {"components": [component("smlnj-as-smlnj", "fixture-smlnj", "SMLNJ"),
                       component("smlnj-as-dtoa", "fixture-smlnj", "dtoa"),
                       component("gpl-as-gpl", "fixture-gpl", "GPL-3.0-or-later"),
                       component("gpl-as-mit", "fixture-gpl", "MIT")]}
with open(f"{scratch}/match/fixture.cdx.json", "w", encoding="utf-8") as f:
    json.dump(bill, f)
EOF
if match_licences --doc "$scratch/doc" "$scratch/match/fixture.cdx.json" >"$scratch/log" 2>&1 ||
  ! grep -q 'smlnj-as-dtoa: dtoa is not borne out .* licensecheck finds SMLNJ$' "$scratch/log" ||
  ! grep -q 'gpl-as-mit: MIT is not borne out' "$scratch/log" || grep -q -e 'as-smlnj:' -e 'as-gpl:' "$scratch/log"
then
  echo "$0: the licence matcher does not refuse exactly the two ids that its fixture's notices do not bear out:" >&2
  cat "$scratch/log" >&2
  exit 1
fi
echo "$0: the licence matcher refuses an id whose text a notice does not hold, and names the one it does"

match_licences "${bills[@]}"
