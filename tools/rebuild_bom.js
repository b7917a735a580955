// Rebuilds each bill of materials given through @cyclonedx/cyclonedx-library, from the bill's own data,
// with the library's model classes and its JSON serialiser for CycloneDX 1.6, and fails unless what the
// library writes equals the bill, compared as parsed JSON. The bills are written at build time without the
// library (Debian has none); this proves they are what it would write. A field of a bill that the rebuild
// does not know is a fault too, so that a new field is never passed over unchecked. Prints one line per
// bill; exits 1 on any fault.
//
//   NODE_PATH=<node_modules> node tools/rebuild_bom.js FILE.cdx.json...
'use strict';
const fs = require('fs');
const cyclonedx = require('@cyclonedx/cyclonedx-library');
const { Enums, Models, Serialize } = cyclonedx;

// The library's rules for CycloneDX 1.6, which its JSON normaliser writes by: what a bill of that version
// holds and how. Each version's rules are an object of the library's that names its version and answers
// which component types it supports; the one of 1.6 is taken by that version.
const CYCLONEDX_1_6 = (() => {
  const found = Object.values(cyclonedx).flatMap((part) => Object.values(part ?? {}))
    .filter((rules) => rules?.version === '1.6' && typeof rules.supportsComponentType === 'function');
  if (found.length !== 1) {
    throw new Error(`@cyclonedx/cyclonedx-library holds ${found.length} sets of rules for CycloneDX 1.6, not one`);
  }
  return found[0];
})();
const { PackageURL } = require('packageurl-js');

// Fails on any key of object that is not among known.
function onlyKnown(object, known, where) {
  for (const key of Object.keys(object)) {
    if (!known.includes(key)) {
      throw new Error(`${where}: the rebuild does not know the field "${key}"`);
    }
  }
}

function entity(json, where) {
  onlyKnown(json, ['name', 'url'], where);
  return new Models.OrganizationalEntity({ name: json.name, url: new Set((json.url ?? []).map((u) => new URL(u))) });
}

function licences(list, where) {
  return new Models.LicenseRepository((list ?? []).map((entry) => {
    onlyKnown(entry, ['license', 'expression'], where);
    if (entry.expression !== undefined) {
      return new Models.LicenseExpression(entry.expression);
    }
    onlyKnown(entry.license, ['id', 'name'], where);
    return entry.license.id !== undefined
      ? new Models.SpdxLicense(entry.license.id)
      : new Models.NamedLicense(entry.license.name);
  }));
}

function component(json, where) {
  where = `${where} ${json.name}`;
  onlyKnown(json, ['type', 'bom-ref', 'name', 'version', 'description', 'purl', 'supplier', 'licenses',
    'hashes', 'properties'], where);
  const hashes = new Models.HashDictionary((json.hashes ?? []).map((hash) => {
    onlyKnown(hash, ['alg', 'content'], where);
    return [hash.alg, hash.content];
  }));
  const properties = new Models.PropertyRepository((json.properties ?? []).map((property) => {
    onlyKnown(property, ['name', 'value'], where);
    return new Models.Property(property.name, property.value);
  }));
  if (!Object.values(Enums.ComponentType).includes(json.type)) {
    throw new Error(`${where}: the library has no component type "${json.type}"`);
  }
  return new Models.Component(json.type, json.name, {
    bomRef: json['bom-ref'],
    version: json.version,
    description: json.description,
    // The library writes a package URL through packageurl-js, as parsed from the bill's.
    purl: json.purl === undefined ? undefined : PackageURL.fromString(json.purl),
    supplier: json.supplier === undefined ? undefined : entity(json.supplier, `${where} supplier`),
    licenses: licences(json.licenses, where),
    hashes,
    properties,
  });
}

// The library's own bill, made from the bill's data.
function rebuild(bill) {
  onlyKnown(bill, ['bomFormat', 'specVersion', 'serialNumber', 'version', 'metadata', 'components',
    'dependencies'], 'the bill');
  const metadata = bill.metadata ?? {};
  onlyKnown(metadata, ['timestamp', 'authors', 'component', 'tools'], 'metadata');
  onlyKnown(metadata.tools ?? {}, ['components'], 'metadata.tools');
  const tools = new Models.Tools({
    components: new Models.ComponentRepository((metadata.tools?.components ?? [])
      .map((tool) => component(tool, 'tool'))),
  });
  const authors = new Models.OrganizationalContactRepository((metadata.authors ?? []).map((author) => {
    onlyKnown(author, ['name'], 'metadata.authors');
    return new Models.OrganizationalContact({ name: author.name });
  }));
  const described = metadata.component === undefined ? undefined : component(metadata.component, 'metadata');
  const bom = new Models.Bom({
    version: bill.version,
    serialNumber: bill.serialNumber,
    metadata: new Models.Metadata({
      timestamp: metadata.timestamp === undefined ? undefined : new Date(metadata.timestamp),
      authors,
      tools,
      component: described,
    }),
  });
  const byRef = new Map();
  if (described !== undefined) {
    byRef.set(described.bomRef.value, described);
  }
  for (const json of bill.components ?? []) {
    const made = component(json, 'component');
    bom.components.add(made);
    byRef.set(made.bomRef.value, made);
  }
  // The library writes the dependency graph from each component's own dependencies.
  for (const dependency of bill.dependencies ?? []) {
    onlyKnown(dependency, ['ref', 'dependsOn'], 'dependencies');
    const from = byRef.get(dependency.ref);
    if (from === undefined) {
      throw new Error(`dependencies: "${dependency.ref}" is no component's bom-ref`);
    }
    for (const ref of dependency.dependsOn ?? []) {
      const to = byRef.get(ref);
      if (to === undefined) {
        throw new Error(`dependencies of ${dependency.ref}: "${ref}" is no component's bom-ref`);
      }
      from.dependencies.add(to.bomRef);
    }
  }
  const serializer = new Serialize.JsonSerializer(new Serialize.JSON.Normalize.Factory(CYCLONEDX_1_6));
  // Unsorted, the library keeps every list in the order it was given, which is the bill's: so the order
  // is compared too.
  return JSON.parse(serializer.serialize(bom, { sortLists: false }));
}

// The paths at which a and b differ, each with both values, at most limit of them.
function differences(a, b, path = '', found = [], limit = 8) {
  if (found.length >= limit) {
    return found;
  }
  if (typeof a !== 'object' || typeof b !== 'object' || a === null || b === null
      || Array.isArray(a) !== Array.isArray(b)) {
    if (a !== b) {
      found.push(`${path || '/'}: the bill has ${JSON.stringify(a)}, the library writes ${JSON.stringify(b)}`);
    }
    return found;
  }
  const keys = new Set([...Object.keys(a), ...Object.keys(b)]);
  for (const key of keys) {
    differences(a[key], b[key], `${path}/${key}`, found, limit);
  }
  return found;
}

function main(files) {
  if (files.length === 0) {
    console.error('usage: rebuild_bom.js FILE.cdx.json...');
    return 2;
  }
  let failed = false;
  for (const file of files) {
    const bill = JSON.parse(fs.readFileSync(file, 'utf8'));
    let faults;
    try {
      const made = rebuild(bill);
      // What the library cannot write as the bill does, each compared for what it means instead:
      // - "$schema": the library always adds one; the bill carries none, which CycloneDX allows.
      delete made.$schema;
      // - metadata.timestamp: the library writes milliseconds (".000Z"); the same instant is required.
      if (made.metadata?.timestamp !== undefined
          && Date.parse(made.metadata.timestamp) === Date.parse(bill.metadata?.timestamp)) {
        made.metadata.timestamp = bill.metadata.timestamp;
      }
      // - each component's purl: packageurl-js, through which the library writes it, leaves a "+" in a
      //   version bare, where the bill writes %2B, the canonical form (validate_bom.js holds the bill to
      //   that); the same package URL, parsed, is required.
      const samePurl = (a, b) => a !== undefined && b !== undefined
        && JSON.stringify(PackageURL.fromString(a)) === JSON.stringify(PackageURL.fromString(b));
      (made.components ?? []).forEach((component, index) => {
        const given = bill.components?.[index];
        if (given !== undefined && samePurl(component.purl, given.purl)) {
          component.purl = given.purl;
        }
      });
      // - dependencies: the library writes the graph in its components' order, the bill sorted by ref
      //   (bytewise); the same entries are required, each with its dependsOn in order.
      const byRefOrder = (list) => [...(list ?? [])].sort((a, b) => (a.ref < b.ref ? -1 : a.ref > b.ref ? 1 : 0));
      if (made.dependencies !== undefined) {
        made.dependencies = byRefOrder(made.dependencies);
      }
      faults = differences({ ...bill, dependencies: byRefOrder(bill.dependencies) }, made);
    } catch (error) {
      faults = [error.message];
    }
    if (faults.length === 0) {
      console.log(`${file}: what @cyclonedx/cyclonedx-library writes of it, field for field`);
    } else {
      failed = true;
      for (const fault of faults) {
        console.error(`${file}: ${fault}`);
      }
    }
  }
  return failed ? 1 : 0;
}

process.exit(main(process.argv.slice(2)));
