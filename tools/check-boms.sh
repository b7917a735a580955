#!/usr/bin/env bash
# Validates the bills of materials of a release offline: every FILE.cdx.json in build/packages (or the
# folders given) must be CycloneDX 1.6 JSON by the schemas that @cyclonedx/cyclonedx-library bundles, name
# only licences on the SPDX list (spdx-license-ids and spdx-exceptions, as spdx-expression-parse reads
# them) and carry purls that parse and are canonical (tools/validate_bom.js). It first proves that the
# validator rejects a bill with a licence id, or an id in an expression, that the SPDX list lacks.
#
#   tools/check-boms.sh [--install] [FOLDER...]
#
# The validator and the lists it reads live in build/cdx-validator, at the versions pinned below; --install
# puts them there with npm first (the only step that reaches the npm registry).
set -euo pipefail
cd "$(dirname "$0")/.."

validator=build/cdx-validator
pinned=(@cyclonedx/cyclonedx-library@6.13.1 ajv@8.17.1 ajv-formats@3.0.1 ajv-formats-draft2019@1.6.1
  spdx-expression-parse@4.0.0 spdx-license-ids@3.0.20 spdx-exceptions@2.5.0 packageurl-js@2.0.1)

. tools/require.sh
require node:nodejs
folders=()
for arg in "$@"; do
  case "$arg" in
    --install)
      require npm:npm
      # The system's certificates, which a workplace's own authority may be among.
      if [ -z "${npm_config_cafile:-}" ] && [ -f /etc/ssl/certs/ca-certificates.crt ]; then
        export npm_config_cafile=/etc/ssl/certs/ca-certificates.crt
      fi
      npm install --no-save --no-audit --no-fund --omit=optional --prefix "$validator" "${pinned[@]}" >/dev/null
      ;;
    *) folders+=("$arg") ;;
  esac
done
[ "${#folders[@]}" -gt 0 ] || folders=(build/packages)
if [ ! -f "$validator/node_modules/@cyclonedx/cyclonedx-library/package.json" ]; then
  echo "$0: no validator in $validator; run $0 --install first" >&2
  exit 2
fi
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

# The validator must refuse a licence that the SPDX list lacks, as an id and inside an expression, and a
# package URL that is not canonical: three bills made from the first of this release's that holds both the
# id MIT and an expression, one with every MIT id renamed, one with every expression replaced, and one with
# a "+" left bare in each package URL's version.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
node -e '
  "use strict";
  const fs = require("fs");
  const [script, scratch, ...bills] = process.argv.slice(1);
  // Every licence entry of a bill: of the component it describes and of each component it lists.
  const licences = (bom) => [bom.metadata?.component, ...(bom.components ?? [])]
    .filter(Boolean).flatMap((component) => component.licenses ?? []);
  const isMit = (entry) => entry.license?.id === "MIT";
  const isExpression = (entry) => entry.expression !== undefined;
  const sample = bills.find((bill) => {
    const entries = licences(JSON.parse(fs.readFileSync(bill, "utf8")));
    return entries.some(isMit) && entries.some(isExpression);
  });
  if (sample === undefined) {
    console.error(`${script}: no bill among ${bills.join(" ")} names both the licence id MIT and an expression`);
    process.exit(1);
  }
  const variant = (name, change) => {
    const bom = JSON.parse(fs.readFileSync(sample, "utf8"));
    licences(bom).forEach(change);
    fs.writeFileSync(`${scratch}/${name}.cdx.json`, JSON.stringify(bom, null, 2));
  };
  variant("unknown-id", (entry) => { if (isMit(entry)) entry.license.id = "MIT-Not-On-The-List"; });
  variant("unknown-in-expression", (entry) => {
    if (isExpression(entry)) entry.expression = "MIT AND Not-On-The-List-1.0";
  });
  const bom = JSON.parse(fs.readFileSync(sample, "utf8"));
  for (const component of bom.components ?? []) {
    if (component.purl !== undefined) component.purl = component.purl.replace(/@([^?]*)/, "@$1+b1");
  }
  fs.writeFileSync(`${scratch}/plus-in-purl.cdx.json`, JSON.stringify(bom, null, 2));
' "$0" "$scratch" "${bills[@]}" || exit 1
for bad in "$scratch"/*.cdx.json; do
  case "$(basename "$bad")" in
    plus-in-purl.*) fault='is not canonical' what='a package URL that is not canonical' ;;
    *) fault='Not-On-The-List' what='a licence not on the SPDX list' ;;
  esac
  if LC_ALL=C node tools/validate_bom.js "$bad" >"$scratch/log" 2>&1 || ! grep -q "$fault" "$scratch/log"; then
    echo "$0: the validator does not reject $(basename "$bad"), made to name $what:" >&2
    cat "$scratch/log" >&2
    exit 1
  fi
done
echo "$0: the validator rejects a licence id and a licence expression that the SPDX list lacks, and a package" \
  "URL that is not canonical"

LC_ALL=C node tools/validate_bom.js "${bills[@]}"
