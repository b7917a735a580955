// Checks bills of materials offline: each FILE.cdx.json given must be valid CycloneDX 1.6 JSON by the
// schemas that @cyclonedx/cyclonedx-library bundles, every licence id and every id in a licence expression
// must be on the SPDX licence list that spdx-expression-parse reads (spdx-license-ids, spdx-exceptions;
// LicenseRef- names are one's own), and every purl must parse and be in its canonical form, where a "+" in
// a name or version is written %2B (packageurl-js parses either form, and writes the other). Prints one line
// per bill; exits 1 on any fault.
//
//   NODE_PATH=<node_modules> node tools/validate_bom.js FILE.cdx.json...
'use strict';
const fs = require('fs');
const { Spec, Validation } = require('@cyclonedx/cyclonedx-library');  // CycloneDX versions, schemas
const parseSpdx = require('spdx-expression-parse');
const { PackageURL } = require('packageurl-js');

// Every licence of every component, the bill's own among them, as [where, expression].
function licences(bom) {
  const found = [];
  const components = [bom.metadata?.component, ...(bom.components ?? [])].filter(Boolean);
  for (const component of components) {
    for (const entry of component.licenses ?? []) {
      const value = entry.expression ?? entry.license?.id;
      if (value === undefined) {
        found.push([component.name, null]);
      } else {
        found.push([component.name, value]);
      }
    }
  }
  return found;
}

async function check(file) {
  const text = fs.readFileSync(file, 'utf8');
  const faults = [];
  // CycloneDX 1.6's JSON schema, strictly: no property it does not define.
  const version = Spec.Version.v1dot6;  // CycloneDX 1.6
  const schemaErrors = await new Validation.JsonStrictValidator(version).validate(text);
  if (schemaErrors !== null) {
    faults.push(`not valid CycloneDX 1.6: ${JSON.stringify(schemaErrors).slice(0, 600)}`);
  }
  const bom = JSON.parse(text);
  if (bom.specVersion !== '1.6') {
    faults.push(`specVersion is ${bom.specVersion}, not 1.6`);
  }
  for (const [name, expression] of licences(bom)) {
    if (expression === null) {
      faults.push(`${name}: a licence with neither an SPDX id nor an expression`);
      continue;
    }
    try {
      parseSpdx(expression);
    } catch (error) {
      faults.push(`${name}: '${expression}' is not an SPDX expression of known ids (${error.message})`);
    }
  }
  for (const component of bom.components ?? []) {
    if (component.purl !== undefined) {
      try {
        PackageURL.fromString(component.purl);
      } catch (error) {
        faults.push(`${component.name}: purl '${component.purl}' does not parse (${error.message})`);
      }
      if (component.purl.includes('+')) {
        faults.push(`${component.name}: purl '${component.purl}' is not canonical: a "+" is written %2B`);
      }
    }
  }
  return faults;
}

async function main(files) {
  if (files.length === 0) {
    console.error('usage: validate_bom.js FILE.cdx.json...');
    return 2;
  }
  let failed = false;
  for (const file of files) {
    const faults = await check(file);
    if (faults.length === 0) {
      console.log(`${file}: valid CycloneDX 1.6, SPDX licences known`);
    } else {
      failed = true;
      for (const fault of faults) {
        console.error(`${file}: ${fault}`);
      }
    }
  }
  return failed ? 1 : 0;
}

main(process.argv.slice(2)).then((status) => process.exit(status));
