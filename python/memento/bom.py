"""Writes FILE.cdx.json beside each package FILE: its bill of materials in CycloneDX 1.6 JSON. It names the
package with its SHA-256, the project's programs, and what else they hold or need: for a .tar.gz or .zip
every component that the link put into the programs (--components, from memento.notices); for a .deb the
packages its Depends names, with the versions installed here. Each bill has the minimum elements of a
software bill of materials: every component's supplier (the project's authors, or Debian for what comes from
its packages), name, version and identifier (a package URL), who uses what, the bill's author and the tools
that wrote it, and its time, which is the release's (SOURCE_DATE_EPOCH), so that the same package gives the
same bytes: keys and lists sorted, and a serial number derived from the rest of the bill.

    python3 -m memento.bom --name NAME --version VERSION --vendor VENDOR --licence SPDX --program NAME...
        --table licences.txt --dpkg-query DPKG_QUERY --output-dir FOLDER
        [--components components.json] [--unlisted OUT.txt] PACKAGE...

packaging/bom.cmake runs it, for cpack and for tools/release.sh. A .deb's Depends on a source package
that the licence table lacks is written to --unlisted, for tools/check-licence-table.sh to refuse a
release."""

import argparse
import hashlib
import json
import os
import platform
import subprocess
import sys
import time
import uuid

from memento import licences, linked, purl

_DEBIAN = {"name": "Debian", "url": ["https://www.debian.org/"]}


def _licences(expression):
    """A component's CycloneDX licences: one id, or one expression when it combines several; NOASSERTION,
    for a package the licence table lacks, is a name."""
    if expression == licences.NOASSERTION:
        return [{"license": {"name": expression}}]
    if " " in expression:
        return [{"expression": expression}]
    return [{"license": {"id": expression}}]


def _component(kind, ref, name, version, expression, purl_text="", properties=()):
    component = {"type": kind, "bom-ref": ref, "name": name, "version": version,
                 "licenses": _licences(expression)}
    if purl_text:
        component["purl"] = purl_text
    if properties:
        component["properties"] = [{"name": key, "value": value} for key, value in properties]
    return component


def _tools(version):
    # No CycloneDX library is packaged in Debian 12, so the project's own module writes the bill with the
    # standard json module; the tools named are that module and the Python that runs it.
    return {"components": [
        {"type": "application", "name": "memento.bom", "version": version,
         "description": "writes this bill (python/memento/bom.py)"},
        {"type": "application", "name": "python3", "version": platform.python_version(),
         "description": "runs memento.bom"}]}


def _debian_depends(package, table, installed):
    """The components a .deb needs at run time, each package its Depends names as installed here, and the
    words for those whose source package the table lacks."""
    arch, depends = linked.deb_depends(package)
    name_of = os.path.basename(package)
    components, unlisted = [], []
    for depend, alternatives in sorted(depends):
        if len(alternatives) != 1:
            sys.exit(f"memento.bom: {name_of}: cannot read the dependency '{depend}' (alternatives are not "
                     "expected)")
        name = alternatives[0]["name"]
        found = installed.find(f"{name}:{arch}")
        if found is None:
            sys.exit(f"memento.bom: {name_of} depends on {name}, which is not installed here for {arch}")
        version, source, source_version = found.version, found.source, found.source_version
        if not table.lists(source):
            # As for a linked file (memento.notices): a user's build warns, a release refuses.
            unlisted.append(
                f"{name_of} depends on the Debian package {name}:{arch} (source package {source} "
                f"{source_version}), which the licence table {table.path} does not list; the bill names the "
                f"licence NOASSERTION. Read /usr/share/doc/{name}/copyright and add the line "
                f"`{source} | SPDX licence expression | common licences` to the table.\n")
        purl_text = purl.deb("debian", name, version, {"arch": arch})
        components.append(_component("library", purl_text, name, version, table.expression(source), purl_text,
                                     [("memento:depends", depend),
                                      ("memento:debian-source", f"{source} {source_version}")]))
    return components, unlisted


def _linked_components(components_file):
    """The components the link put into the programs, and which programs use each."""
    with open(components_file, encoding="utf-8") as listing:
        entries = json.load(listing)
    components, users = [], []
    for entry in entries:
        purl_text = purl.deb("debian", entry["name"], entry["version"], {"arch": "source"})
        properties = [("memento:debian-package", item) for item in entry["packages"]]
        properties += [("memento:linked", item) for item in entry["files"]]
        components.append(_component("library", purl_text, entry["name"], entry["version"], entry["licence"],
                                     purl_text, properties))
        users.append(entry["programs"])
    return components, users


def bill(arguments, package, table, tools, when):
    """The bill of one package, as a JSON value; and the unlisted words of a .deb's dependencies."""
    package_name = os.path.basename(package)
    with open(package, "rb") as content:
        sha256 = hashlib.sha256(content.read()).hexdigest()
    project = arguments.name
    supplier = {"name": arguments.vendor}
    top = _component("application", project, project, arguments.version, arguments.licence,
                     properties=[("memento:package-file", package_name)])
    top["hashes"] = [{"alg": "SHA-256", "content": sha256}]
    top["supplier"] = supplier
    programs = sorted(arguments.program)
    components = []
    for program in programs:
        component = _component("application", f"{project}/{program}", program, arguments.version,
                               arguments.licence)
        component["supplier"] = supplier
        components.append(component)
    uses = {program: [] for program in programs}
    unlisted = []
    if package_name.endswith(".deb"):
        others, unlisted = _debian_depends(package, table, linked.Installed(arguments.dpkg_query))
        for program in programs:
            uses[program] = [other["purl"] for other in others]
    else:
        others, users = _linked_components(arguments.components)
        for other, programs_using in zip(others, users):
            for program in programs_using:
                uses[program].append(other["purl"])
    for other in others:
        other["supplier"] = _DEBIAN
    components += others
    # Who uses what: the package its programs, each program the components it links or needs.
    dependencies = [{"ref": project, "dependsOn": [f"{project}/{program}" for program in programs]}]
    dependencies += [{"ref": f"{project}/{program}", "dependsOn": uses[program]} for program in programs]
    dependencies += [{"ref": ref} for ref in sorted({other["purl"] for other in others})]
    document = {"bomFormat": "CycloneDX", "specVersion": "1.6", "version": 1,
                "metadata": {"timestamp": when, "authors": [supplier], "tools": tools, "component": top},
                "components": components, "dependencies": dependencies}
    # A serial number that is the same for the same bill: a name-based UUID of the bill without it.
    document["serialNumber"] = f"urn:uuid:{uuid.uuid5(uuid.NAMESPACE_URL, json.dumps(document, sort_keys=True))}"
    return document, unlisted


def main(argv=None):
    parser = argparse.ArgumentParser(prog="memento.bom")
    for option in ("--name", "--version", "--vendor", "--licence", "--table", "--dpkg-query", "--output-dir"):
        parser.add_argument(option, required=True)
    parser.add_argument("--program", action="append", required=True)
    parser.add_argument("--components")
    parser.add_argument("--unlisted")
    parser.add_argument("packages", nargs="+", metavar="PACKAGE")
    arguments = parser.parse_args(argv)
    epoch = os.environ.get("SOURCE_DATE_EPOCH", "")
    if not epoch.isdigit():
        sys.exit("memento.bom: SOURCE_DATE_EPOCH is not set: a bill is dated by the release's time")
    when = time.strftime("%Y-%m-%dT%H:%M:%SZ", time.gmtime(int(epoch)))
    try:
        table = licences.Table(arguments.table)
        tools = _tools(arguments.version)
        unlisted = []
        debian = False
        for package in arguments.packages:
            if not package.endswith(".deb") and not arguments.components:
                parser.error(f"{package}: a .tar.gz or .zip needs --components")
            debian = debian or package.endswith(".deb")
            document, words = bill(arguments, package, table, tools, when)
            unlisted += words
            path = os.path.join(arguments.output_dir, os.path.basename(package) + ".cdx.json")
            with open(path, "w", encoding="utf-8", newline="") as out:
                json.dump(document, out, indent=2, sort_keys=True)
                out.write("\n")
            print(f"-- bill of materials: {path}")
    except (licences.TableError, OSError, ValueError) as error:
        sys.exit(f"memento.bom: {error}")
    except subprocess.CalledProcessError as error:
        sys.exit(f"memento.bom: {' '.join(error.cmd)} failed ({error.returncode}):\n{error.stderr}")
    # The .deb's build links nothing of others' in, so what it depends on is its only list for the release
    # to refuse (tools/check-licence-table.sh).
    if debian and arguments.unlisted:
        licences.write_unlisted(arguments.unlisted, unlisted)


if __name__ == "__main__":
    main()
