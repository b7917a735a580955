// Checks bills of materials offline with @cyclonedx/cyclonedx-library, at the versions tools/check-boms.sh
// pins. Each FILE.cdx.json given must be valid CycloneDX 1.6 JSON by the library's strict schema (which
// holds every licence id to the SPDX list); its licence expressions must be of SPDX ids; its package URLs
// must parse and be canonical (a "+" written %2B, which packageurl-js parses but does not write), and the
// package and each of its programs must have one; every component must have a licence or be named as
// needed at run time (memento:needed), not both, as the bill's memento:licences says; and the bill must be
// what the library's own model and serialiser write of its data, field for field and in order. The bills
// are written without the library, which Debian lacks. First it proves that each check refuses a copy of
// the first bill made to break it. Prints one line per bill; exits 1 on any fault.
//
//   NODE_PATH=<node_modules> node tools/check-boms.js FILE.cdx.json...
'use strict';
const fs = require('fs');
const { Factories, Models, Serialize, Spec, SPDX, Validation } = require('@cyclonedx/cyclonedx-library');
const { PackageURL } = require('packageurl-js');
// The version of the format the bills are written in, under the library's two names of it: the rules
// that its serialiser follows, and the version that its schema validator checks.
const { Spec1dot6: bomRules, Version: { v1dot6: bomVersion } } = Spec; // CycloneDX 1.6

const licenceFactory = new Factories.LicenseFactory();
const properties = (list) => new Models.PropertyRepository(
  (list ?? []).map((property) => new Models.Property(property.name, property.value)));

function component(json) {
  return new Models.Component(json.type, json.name, {
    bomRef: json['bom-ref'],
    version: json.version,
    description: json.description,
    purl: json.purl === undefined ? undefined : PackageURL.fromString(json.purl),
    supplier: json.supplier === undefined ? undefined : new Models.OrganizationalEntity({
      name: json.supplier.name, url: new Set((json.supplier.url ?? []).map((url) => new URL(url))) }),
    // An SPDX id, an expression or another name, as the library reads each from its text.
    licenses: new Models.LicenseRepository((json.licenses ?? []).map((entry) => licenceFactory.makeFromString(
      entry.expression ?? entry.license?.id ?? entry.license?.name))),
    hashes: new Models.HashDictionary((json.hashes ?? []).map((hash) => [hash.alg, hash.content])),
    properties: properties(json.properties),
  });
}

// The library's own bill, made from the bill's data.
function rebuild(bill) {
  const metadata = bill.metadata ?? {};
  const described = metadata.component === undefined ? undefined : component(metadata.component);
  const bom = new Models.Bom({
    version: bill.version,
    serialNumber: bill.serialNumber,
    metadata: new Models.Metadata({
      timestamp: metadata.timestamp === undefined ? undefined : new Date(metadata.timestamp),
      authors: new Models.OrganizationalContactRepository(
        (metadata.authors ?? []).map((author) => new Models.OrganizationalContact({ name: author.name }))),
      tools: new Models.Tools({
        components: new Models.ComponentRepository((metadata.tools?.components ?? []).map(component)) }),
      component: described,
      properties: properties(metadata.properties),
    }),
  });
  const byRef = new Map(described === undefined ? [] : [[described.bomRef.value, described]]);
  for (const json of bill.components ?? []) {
    const made = component(json);
    bom.components.add(made);
    byRef.set(made.bomRef.value, made);
  }
  // The library writes the dependency graph from each component's own dependencies.
  for (const dependency of bill.dependencies ?? []) {
    for (const ref of [dependency.ref, ...(dependency.dependsOn ?? [])]) {
      if (!byRef.has(ref)) {
        throw new Error(`dependencies: "${ref}" is no component's bom-ref`);
      }
    }
    for (const ref of dependency.dependsOn ?? []) {
      byRef.get(dependency.ref).dependencies.add(byRef.get(ref).bomRef);
    }
  }
  const serializer = new Serialize.JsonSerializer(new Serialize.JSON.Normalize.Factory(bomRules));
  // Unsorted, the library keeps every list in the order given, the bill's: so the order is compared too.
  const made = JSON.parse(serializer.serialize(bom, { sortLists: false }));
  // What the library writes otherwise, compared for what it means instead: the "$schema" it always adds
  // (CycloneDX allows none); the timestamp's milliseconds; a purl's bare "+" (the same purl, parsed, is
  // required); and the dependencies in its components' order, where the bill sorts them by ref.
  delete made.$schema;
  if (Date.parse(made.metadata?.timestamp) === Date.parse(metadata.timestamp)) {
    made.metadata.timestamp = metadata.timestamp;
  }
  const parsed = (purl) => JSON.stringify(PackageURL.fromString(purl));
  [made.metadata?.component, ...(made.components ?? [])].forEach((written, index) => {
    const given = index === 0 ? metadata.component : bill.components?.[index - 1];
    if (written?.purl !== undefined && given?.purl !== undefined
        && parsed(written.purl) === parsed(given.purl)) {
      written.purl = given.purl;
    }
  });
  made.dependencies?.sort((a, b) => (a.ref < b.ref ? -1 : a.ref > b.ref ? 1 : 0));
  return made;
}

// The paths at which the bill and what the library writes differ, with both values, at most 8 of them.
function differences(a, b, path = '', found = []) {
  if (typeof a !== 'object' || typeof b !== 'object' || a === null || b === null
      || Array.isArray(a) !== Array.isArray(b)) {
    if (a !== b && found.length < 8) {
      const [given, written] = [JSON.stringify(a), JSON.stringify(b)];
      found.push(`${path || '/'}: the bill has ${given}, the library writes ${written}`);
    }
    return found;
  }
  for (const key of new Set([...Object.keys(a), ...Object.keys(b)])) {
    differences(a[key], b[key], `${path}/${key}`, found);
  }
  return found;
}

async function faults(text) {
  const found = [];
  const schemaErrors = await new Validation.JsonStrictValidator(bomVersion).validate(text);
  if (schemaErrors !== null) {
    found.push(`not valid CycloneDX 1.6: ${JSON.stringify(schemaErrors).slice(0, 600)}`);
  }
  const bill = JSON.parse(text);
  const top = bill.metadata?.component;
  const programs = (bill.dependencies ?? []).find((entry) => entry.ref === top?.['bom-ref'])?.dependsOn ?? [];
  for (const each of [top, ...(bill.components ?? [])].filter(Boolean)) {
    for (const entry of each.licenses ?? []) {
      if (entry.expression !== undefined && !SPDX.isValidSpdxLicenseExpression(entry.expression)) {
        found.push(`${each.name}: '${entry.expression}' is not an SPDX expression of known ids`);
      }
    }
    try {
      if (each.purl !== undefined) {
        PackageURL.fromString(each.purl);
      }
    } catch (error) {
      found.push(`${each.name}: purl '${each.purl}' does not parse (${error.message})`);
    }
    if (each.purl?.includes('+')) {
      found.push(`${each.name}: purl '${each.purl}' is not canonical: a "+" is written %2B`);
    }
    if (each.purl === undefined && (each === top || programs.includes(each['bom-ref']))) {
      found.push(`${each.name}: the package or a program without a package URL`);
    }
    const needed = (each.properties ?? []).some((property) => property.name === 'memento:needed');
    if (needed === (each.licenses !== undefined)) {
      found.push(`${each.name}: ${needed ? 'needed at run time, yet given a licence' : 'no licence'}`);
    }
  }
  if (!(bill.metadata?.properties ?? []).some((property) => property.name === 'memento:licences')) {
    found.push('no memento:licences, which says what its licences cover');
  }
  try {
    found.push(...differences(bill, rebuild(bill)));
  } catch (error) {
    found.push(error.message);
  }
  return found;
}

// Each fault made in a copy of a bill, and the words by which the check must refuse it.
const BREAKS = [
  ['an unknown licence id', 'not valid CycloneDX 1.6', (bill, licences) => {
    licences.find((entry) => entry.license?.id !== undefined).license.id = 'MIT-Not-On-The-List';
  }],
  ['an unknown id in an expression', 'not an SPDX expression', (bill, licences) => {
    licences.find((entry) => entry.expression !== undefined).expression = 'MIT AND Not-On-The-List-1.0';
  }],
  ['a bare "+" in a package URL', 'is not canonical', (bill) => {
    bill.components[0].purl = bill.components[0].purl.replace(/@([^?]*)/, '@$1+b1');
  }],
  ['a program without a package URL', 'without a package URL', (bill) => { delete bill.components[0].purl; }],
  ['a licence on what is needed at run time', 'yet given a licence', (bill) => {
    bill.components.find((each) => JSON.stringify(each.properties ?? []).includes('"memento:needed"'))
      .licenses = [{ license: { id: 'MIT' } }];
  }],
  ['an empty list, which the library leaves out', 'the library writes undefined', (bill) => {
    bill.components[0].properties = [];
  }],
];

async function main(files) {
  if (files.length === 0) {
    console.error('usage: check-boms.js FILE.cdx.json...');
    return 2;
  }
  let failed = false;
  for (const [fault, words, make] of BREAKS) {
    const bill = JSON.parse(fs.readFileSync(files[0], 'utf8'));
    const licences = [bill.metadata.component, ...bill.components].flatMap((each) => each.licenses ?? []);
    make(bill, licences);
    const found = await faults(JSON.stringify(bill));
    if (!found.some((text) => text.includes(words))) {
      failed = true;
      console.error(`${files[0]} with ${fault}: not refused with "${words}": ${found.join('; ') || 'none'}`);
    }
  }
  if (!failed) {
    console.log(`check-boms.js refuses ${BREAKS.map(([fault]) => fault).join(', ')}`);
  }
  for (const file of files) {
    const found = await faults(fs.readFileSync(file, 'utf8'));
    failed ||= found.length > 0;
    for (const fault of found) {
      console.error(`${file}: ${fault}`);
    }
    if (found.length === 0) {
      console.log(`${file}: valid CycloneDX 1.6, sound licences and package URLs, what the library writes`);
    }
  }
  return failed ? 1 : 0;
}

main(process.argv.slice(2)).then((status) => process.exit(status));
