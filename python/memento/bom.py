"""Writes FILE.cdx.json beside each package FILE, its bill of materials in CycloneDX 1.6 JSON; and checks
what the bills of a .deb and a .zip say the programs hold or need against the programs themselves.

A bill names the package (with its SHA-256) and the programs it holds, as the package lists them, each with
a package URL; what the link put into the programs (for a .tar.gz or .zip every component memento.notices
lists, for a .deb the start files its compiler links into every program), with licences; and, without a
licence, what they need from the system at run time (a .tar.gz's loaded libraries, a .deb's Depends, the
DLLs a .zip's programs import), as the bill's memento:licences says. The project's name and version are
cpack's or the .deb's, its licence the REUSE declaration's (.reuse/dep5). The time is SOURCE_DATE_EPOCH,
keys are sorted and the serial number is derived from the rest: the same package gives the same bytes.

    python3 -m memento.bom [--name NAME --version VERSION --components components.json] [--table TABLE]
        [--unlisted OUT.txt] --output-dir FOLDER PACKAGE...
    python3 -m memento.bom --check FOLDER

A .deb's start file from a source package that the table lacks is written to --unlisted, for
tools/check-licence-table.sh to refuse a release."""

import argparse
import hashlib
import json
import os
import platform
import re
import subprocess
import sys
import tarfile
import tempfile
import time
import uuid
import zipfile

from memento import licences, linked, purl

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
_DEBIAN = {"name": "Debian", "url": ["https://www.debian.org/"]}
_WINDOWS = {"name": "the Windows system"}
SCOPE = ("The licences given are those of what this package holds: the project's programs and what the link "
         "put into them. A component the programs need from the system at run time is named without a "
         "licence: it is not in this package, and is under its own terms (on Debian, "
         "/usr/share/doc/PACKAGE/copyright).")
# How memento.notices says a linked file was taken: "PATH (from PACKAGE, static[, N members])" or "PATH (from
# PACKAGE, loaded at run time from the system)".
_LOADED = re.compile(r"^(\S+) \(from ([^, ]+), loaded at run time from the system\)$")
_STATIC = re.compile(r", static(, [0-9]+ members?)?\)$")


def project_licence():
    """The SPDX licence of the project's own files: the License of .reuse/dep5's `Files: *`."""
    with open(os.path.join(TOP, ".reuse", "dep5"), encoding="utf-8") as dep5:
        for paragraph in dep5.read().split("\n\n"):
            fields = dict(line.split(": ", 1) for line in paragraph.splitlines()
                          if ": " in line and not line.startswith(" "))
            if fields.get("Files") == "*":
                return fields["License"]
    raise ValueError(".reuse/dep5 has no `Files: *` paragraph")


def _component(kind, ref, name, version, expression=None, properties=(), supplier=_DEBIAN):
    component = {"type": kind, "bom-ref": ref, "name": name, "supplier": supplier}
    if version:
        component["version"] = version
    if ref.startswith("pkg:"):
        component["purl"] = ref
    if expression and " " in expression:
        component["licenses"] = [{"expression": expression}]
    elif expression:
        # NOASSERTION, for a source package the licence table lacks, is no SPDX id but a name.
        key = "name" if expression == licences.NOASSERTION else "id"
        component["licenses"] = [{"license": {key: expression}}]
    if properties:
        component["properties"] = [{"name": key, "value": value} for key, value in properties]
    return component


def _static(entry, files, arch="source"):
    """A component of what the link took from one Debian source package, as memento.notices lists it."""
    ref = purl.deb("debian", entry["name"], entry["version"], {"arch": arch})
    properties = [("memento:debian-package", item) for item in entry["packages"]]
    return _component("library", ref, entry["name"], entry["version"], entry["licence"],
                      properties + [("memento:linked", item) for item in files])


def _needed(name, version, arch, what):
    ref = purl.deb("debian", name, version, {"arch": arch})
    return _component("library", ref, name, version, properties=[("memento:needed", what)])


def _from_listing(path):
    """The components of a components.json, each with the programs using it: a source package's static part,
    and each Debian package whose files the programs load at run time, as one of its own."""
    with open(path, encoding="utf-8") as listing:
        entries = json.load(listing)
    found, loaded = [], {}
    for entry in entries:
        versions = dict(item.split(" ", 1) for item in entry["packages"])
        static = [item for item in entry["files"] if _STATIC.search(item)]
        if len(static) + sum(map(bool, map(_LOADED.match, entry["files"]))) != len(entry["files"]):
            raise ValueError(f"{path}: a file of {entry['name']} is neither static nor loaded at run time")
        if static:
            kept = [item for item in entry["packages"]
                    if any(f"from {item.split()[0]}," in file for file in static)]
            found.append((_static(dict(entry, packages=kept), static), entry["programs"]))
        for match in filter(None, map(_LOADED.match, entry["files"])):
            package = match.group(2)
            loaded.setdefault(package, (versions[package], [], entry["programs"]))[1].append(match.group(1))
    for package, (version, files, programs) in sorted(loaded.items()):
        name, _, arch = package.partition(":")
        found.append((_needed(name, version, arch, f"{' '.join(files)} (loaded at run time)"), programs))
    return found


def _start_files(deb_arch, programs, table, installed):
    """The components of the start files that the .deb's architecture's compiler links into a program, and
    the words on those whose source package the table lacks."""
    gnu_type = linked.run("dpkg-architecture", "-a", deb_arch, "-qDEB_HOST_GNU_TYPE").strip()
    # The compiler driver's plan of a link (-###, which runs nothing): the start files are its objects.
    with tempfile.TemporaryDirectory() as scratch:
        plan = subprocess.run([f"{gnu_type}-g++", "-###", "-o", "p", "p.o"], cwd=scratch, check=True,
                              capture_output=True, text=True, env=dict(os.environ, LC_ALL="C")).stderr
    link = next(line for line in plan.splitlines() if "collect2" in line)
    words = [word.strip('"') for word in link.split()]
    paths = [os.path.normpath(word) for word in words if word.startswith("/") and word.endswith(".o")]
    owners = linked.debian_owners(paths, "a .deb's bill cannot name its licence")
    by_source, unlisted = {}, []
    for path, owner in zip(paths, owners):
        package = installed.find(owner[0])
        entry = by_source.setdefault(package.source, {"name": package.source, "packages": set(), "files": [],
                                                      "version": package.source_version, "linked": []})
        entry["packages"].add(f"{owner[0]} {package.version}")
        entry["files"].append(f"{path} (from {owner[0]}, static)")
        entry["linked"].append(os.path.basename(path))
        if not table.lists(package.source) and len(entry["files"]) == 1:
            unlisted.append(f"{path}, linked into every program of the .deb for {deb_arch}, comes from the "
                            f"Debian package {owner[0]} (source package {package.source}), which the licence "
                            f"table {table.path} does not list; the bill names the licence NOASSERTION. "
                            f"Read its copyright file and add the line `{package.source} | SPDX licence "
                            "expression | common licences` to the table.\n")
    components = []
    for source, entry in sorted(by_source.items()):
        entry.update(packages=sorted(entry["packages"]), licence=table.expression(source, entry["linked"]))
        components.append((_static(entry, entry["files"]), programs))
    return components, unlisted


def _deb(package, table):
    """A .deb's name, version, programs and components, and the words on unlisted source packages."""
    from debian import debfile  # python3-debian: needed only where .debs are read, by a release

    deb = debfile.DebFile(package)
    programs = sorted(os.path.basename(name) for name in deb.data.tgz().getnames()
                      if os.path.dirname(name).lstrip("./") == "usr/bin")
    installed = linked.Installed()
    arch, depends = linked.deb_depends(package)
    components, unlisted = _start_files(arch, programs, table, installed)
    for depend, alternatives in sorted(depends):
        name = alternatives[0]["name"]
        found = installed.find(f"{name}:{arch}")
        if len(alternatives) != 1 or found is None:
            raise ValueError(f"{package}: '{depend}' is not one package installed here for {arch}")
        components.append((_needed(name, found.version, arch, f"Depends: {depend}"), programs))
    control = deb.debcontrol()
    return control["Package"], control["Version"], programs, components, unlisted


def _portable(package, listing, objdump="objdump"):
    """A .tar.gz's or .zip's programs and components: the listing's, and the DLLs a .zip's programs import."""
    if not package.endswith(".zip"):
        with tarfile.open(package) as archive:
            names = archive.getnames()
        return sorted(os.path.basename(n) for n in names if n.split("/")[-2:-1] == ["bin"]), listing
    components = {}
    with zipfile.ZipFile(package) as archive, tempfile.TemporaryDirectory() as scratch:
        programs = []
        for name in sorted(n for n in archive.namelist() if n.endswith(".exe")):
            programs.append(os.path.basename(name)[:-len(".exe")])
            for line in linked.run(objdump, "-p", archive.extract(name, scratch)).splitlines():
                if line.strip().startswith("DLL Name: "):
                    dll = line.split(": ", 1)[1]
                    needed = [("memento:needed", "imported at run time from the Windows system")]
                    component = _component("library", dll, dll, None, None, needed, _WINDOWS)
                    components.setdefault(dll, (component, []))[1].append(programs[-1])
    return programs, listing + [components[dll] for dll in sorted(components)]


def bill(package, name, version, programs, others, tools, when):
    """The bill of one package, as a JSON value, given its programs and (component, programs using it)."""
    with open(package, "rb") as content:
        sha256 = hashlib.sha256(content.read()).hexdigest()
    supplier, licence = {"name": f"the {name} authors"}, project_licence()
    top = _component("application", purl.generic(name, name, version), name, version, licence,
                     [("memento:package-file", os.path.basename(package))], supplier)
    top["hashes"] = [{"alg": "SHA-256", "content": sha256}]
    own = {program: _component("application", purl.generic(name, program, version), program, version,
                               licence, supplier=supplier) for program in programs}
    dependencies = [{"ref": top["bom-ref"], "dependsOn": [own[program]["bom-ref"] for program in programs]}]
    for program in programs:
        uses = sorted({other["bom-ref"] for other, users in others if program in users})
        dependencies.append({"ref": own[program]["bom-ref"], "dependsOn": uses})
    dependencies += [{"ref": ref} for ref in sorted({other["bom-ref"] for other, _ in others})]
    document = {"bomFormat": "CycloneDX", "specVersion": "1.6", "version": 1,
                "metadata": {"timestamp": when, "authors": [supplier], "tools": tools, "component": top,
                             "properties": [{"name": "memento:licences", "value": SCOPE}]},
                "components": [own[program] for program in programs] + [other for other, _ in others],
                "dependencies": sorted(dependencies, key=lambda dependency: dependency["ref"])}
    # A serial number that is the same for the same bill: a name-based UUID of the bill without it.
    serial = uuid.uuid5(uuid.NAMESPACE_URL, json.dumps(document, sort_keys=True))
    document["serialNumber"] = f"urn:uuid:{serial}"
    return document


def _elf(path):
    """An ELF file's FILE symbols, whether it has local symbols of its own, and its .init and .fini sizes."""
    symbols = [line.split() for line in linked.run("readelf", "-Ws", path).splitlines()]
    symbols = [fields for fields in symbols if len(fields) == 8 and fields[0].endswith(":")]
    sections = [line.replace("[ ", "[").split() for line in linked.run("readelf", "-SW", path).splitlines()]
    sizes = {fields[1]: int(fields[5], 16) for fields in sections if fields[1:2] in ([".init"], [".fini"])}
    return ([fields[7] for fields in symbols if fields[3] == "FILE"],
            any(fields[4] == "LOCAL" and fields[3] not in ("FILE", "SECTION") for fields in symbols),
            sizes.get(".init", 0), sizes.get(".fini", 0))


def check_deb(bill_path, drop=None):
    """The faults of a .deb's bill against its programs' symbol tables, from the debug symbols' .deb beside
    it, and the start files it names. Each program's objects that are not its folder's sources must be the
    start files the bill names, as read from those files (their FILE symbols, or their own name for one that
    has local symbols), and its .init and .fini as long as theirs together. drop leaves one start file out."""
    with open(bill_path, encoding="utf-8") as f:
        document = json.load(f)
    named = [item["value"].split(" (")[0] for c in document["components"] for item in c.get("properties", [])
             if item["name"] == "memento:linked" and item["value"].split(" (")[0] != drop]
    expected, init, fini = [], 0, 0
    for path in named:
        files, has_locals, start_init, start_fini = _elf(path)
        expected += files or ([os.path.basename(path)] if has_locals else [])
        init, fini = init + start_init, fini + start_fini
    faults = []
    deb = bill_path[:-len(".cdx.json")]
    debug_symbols = os.path.join(os.path.dirname(deb), os.path.basename(deb).replace("_", "-dbgsym_", 1))
    with tempfile.TemporaryDirectory() as scratch:
        linked.run("dpkg-deb", "-x", deb, f"{scratch}/deb")
        linked.run("dpkg-deb", "-x", debug_symbols, f"{scratch}/dbg")
        for program in sorted(os.listdir(f"{scratch}/deb/usr/bin")):
            notes = linked.run("readelf", "-n", f"{scratch}/deb/usr/bin/{program}")
            build_id = re.search(r"Build ID: ([0-9a-f]+)", notes).group(1)
            files, _, program_init, program_fini = _elf(
                f"{scratch}/dbg/usr/lib/debug/.build-id/{build_id[:2]}/{build_id[2:]}.debug")
            others = sorted(name for name in files if not os.path.exists(os.path.join(TOP, program, name)))
            if others != sorted(expected) or (program_init, program_fini) != (init, fini):
                faults.append(f"{bill_path}: {program} holds the objects {others} and .init and .fini of "
                              f"{program_init} and {program_fini} bytes; the bill's start files give "
                              f"{sorted(expected)}, {init} and {fini}")
    return faults, named


def check(folder):
    """Checks each .deb's bill in folder, and that leaving any one start file out of it is refused; and that
    each .zip's bill names the DLLs that its programs import, for each program."""
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if name.endswith(".deb.cdx.json"):
            faults, named = check_deb(path)
            faults += [f"{path}: the check does not refuse the bill without {start_file}"
                       for start_file in named if not check_deb(path, start_file)[0]]
            faults += [] if named else [f"{path} names no start file"]
            words = "its start files are what its programs hold, and the check refuses each left out"
        elif name.endswith(".zip.cdx.json"):
            with open(path, encoding="utf-8") as f:
                document = json.load(f)
            programs, others = _portable(path[:-len(".cdx.json")], [])
            imports = sorted((program, other["bom-ref"]) for other, users in others for program in users)
            names = {component["bom-ref"]: component["name"] for component in document["components"]}
            dlls = {c["bom-ref"] for c in document["components"] if c["supplier"] == _WINDOWS}
            named = sorted((names[entry["ref"]], ref) for entry in document["dependencies"]
                           for ref in entry.get("dependsOn", []) if ref in dlls | {ref for _, ref in imports})
            faults = [] if named == imports and imports else [f"{path}: names {named}, its .exe {imports}"]
            words = "it names the DLLs that its programs import"
        else:
            continue
        if faults:
            sys.exit("memento.bom: " + "\n".join(faults))
        print(f"{path}: {words}")
    return 0


def main(argv=None):
    parser = argparse.ArgumentParser(prog="memento.bom")
    for option in ("--name", "--version", "--components", "--table", "--unlisted", "--output-dir", "--check"):
        parser.add_argument(option)
    parser.add_argument("packages", nargs="*", metavar="PACKAGE")
    arguments = parser.parse_args(argv)
    try:
        if arguments.check:
            return check(arguments.check)
        epoch = os.environ.get("SOURCE_DATE_EPOCH", "")
        if not epoch.isdigit():
            sys.exit("memento.bom: SOURCE_DATE_EPOCH is not set: a bill is dated by the release's time")
        when = time.strftime("%Y-%m-%dT%H:%M:%SZ", time.gmtime(int(epoch)))
        unlisted = []
        for package in arguments.packages:
            if not (arguments.table if package.endswith(".deb") else arguments.components):
                parser.error(f"{package}: a .deb needs --table, a .tar.gz or .zip --components")
            if package.endswith(".deb"):
                name, version, programs, others, words = _deb(package, licences.Table(arguments.table))
                unlisted += words
            else:
                name, version = arguments.name, arguments.version
                programs, others = _portable(package, _from_listing(arguments.components))
            tools = {"components": [
                {"type": "application", "name": "memento.bom", "version": version,
                 "description": "writes this bill (python/memento/bom.py)"},
                {"type": "application", "name": "python3", "version": platform.python_version(),
                 "description": "runs memento.bom"}]}
            document = bill(package, name, version, programs, others, tools, when)
            path = os.path.join(arguments.output_dir, os.path.basename(package) + ".cdx.json")
            with open(path, "w", encoding="utf-8", newline="") as out:
                json.dump(document, out, indent=2, sort_keys=True)
                out.write("\n")
            print(f"-- bill of materials: {path}")
    except (licences.TableError, linked.NoOwner, OSError, ValueError) as error:
        sys.exit(f"memento.bom: {error}")
    except subprocess.CalledProcessError as error:
        sys.exit(f"memento.bom: {' '.join(error.cmd)} failed ({error.returncode}):\n{error.stderr}")
    if arguments.unlisted:
        licences.write_unlisted(arguments.unlisted, unlisted)
    return 0


if __name__ == "__main__":
    sys.exit(main())
