"""Finds what of others' code the linker put into the shipped programs, from each program's link map, and
which Debian package each file came from; writes the notices that the .tar.gz and .zip carry and the list
of components that their bills of materials name (memento.bom).

    python3 -m memento.notices --table licences.txt --objdump OBJDUMP --dpkg-query DPKG_QUERY
        --common-licenses DIR --package "NAME VERSION" --licence-file NAME [--own FOLDER]...
        --notices OUT.txt --components OUT.json --unlisted OUT.txt PROGRAM MAP [PROGRAM MAP]...

A map names every file the linker read (LOAD), and the archive members it took. What counts as linked:
each member taken from an archive, each object file read, and each shared library that the program itself
names as NEEDED. Files inside an --own folder are the build's own. A linked file that belongs to no Debian
package stops it. A source package with no line in the licence table still gives its copyright file to the
notices, and its component the licence NOASSERTION: it warns, naming the line to add, and writes the same
words to --unlisted, which tools/check-licence-table.sh reads to refuse a release (empty when the table lists
every source package). --licence-file is the name the package ships the project's licence under."""

import argparse
import hashlib
import json
import os
import re
import subprocess
import sys

from memento import licences, linked

# What of a map's LOAD lines counts as linked: an object file, and a shared library the program names.
_OBJECT = re.compile(r"^/.+\.(o|obj)$")
_LIBRARY = re.compile(r"^/.+/([^/]+\.so[.0-9]*)$")


class Linked:
    """One file the link took: the path as the map gives it, the members taken of it, the programs."""

    def __init__(self, raw):
        self.raw = raw
        self.members = []
        self.programs = []


def _is_own(path, own_folders):
    return any(path == folder or path.startswith(folder.rstrip("/") + "/") for folder in own_folders)


def read_maps(links, own_folders, objdump):
    """The programs' names in their order, and every file linked into any of them, by normal path."""
    programs = []
    files = {}
    for program, map_path in links:
        name = os.path.basename(program).split(".")[0]
        programs.append(name)
        needed = linked.needed(program, objdump)
        found = False
        taken = linked.link_map(map_path)
        chosen = list(taken.members)
        for path in taken.inputs:
            library = _LIBRARY.match(path)
            if _OBJECT.match(path) or (library and library.group(1) in needed):
                chosen.append((path, None))
        for path, member in chosen:
            normal = os.path.normpath(path)
            if _is_own(normal, own_folders):
                continue
            found = True
            entry = files.setdefault(normal, Linked(path))
            if member and member not in entry.members:
                entry.members.append(member)
            if name not in entry.programs:
                entry.programs.append(name)
        if not found:
            sys.exit(f"memento.notices: {map_path} names no file that the linker took for {program}: "
                     "is it a GNU ld map?")
    return programs, files


def _how(path, entry):
    name = os.path.basename(path)
    if name.endswith(".a"):
        count = len(entry.members)
        return f"static, {count} member" + ("" if count == 1 else "s")
    if ".so" in name:
        return "loaded at run time from the system"
    return "static"


def main(argv=None):
    parser = argparse.ArgumentParser(prog="memento.notices")
    for option in ("--table", "--objdump", "--dpkg-query", "--common-licenses", "--package", "--licence-file",
                   "--notices", "--components", "--unlisted"):
        parser.add_argument(option, required=True)
    parser.add_argument("--own", action="append", default=[])
    parser.add_argument("links", nargs="+", metavar="PROGRAM MAP")
    arguments = parser.parse_args(argv)
    if len(arguments.links) % 2:
        parser.error("programs and maps come in pairs")
    try:
        table = licences.Table(arguments.table)
        links = list(zip(arguments.links[0::2], arguments.links[1::2]))
        own = [os.path.normpath(folder) for folder in arguments.own]
        programs, files = read_maps(links, own, arguments.objdump)
        paths = sorted(files)
        owners = linked.debian_owners([files[path].raw for path in paths],
                                      "the licence of this linked file is unknown", arguments.dpkg_query)
        write(arguments, table, programs, files, paths, owners)
    except (licences.TableError, linked.NoOwner, OSError) as error:
        sys.exit(f"memento.notices: {error}")
    except subprocess.CalledProcessError as error:
        sys.exit(f"memento.notices: {' '.join(error.cmd)} failed ({error.returncode}):\n{error.stderr}")


def write(arguments, table, programs, files, paths, owners):
    """Groups the linked files by the Debian source package and version they were built from, and writes
    the notices, the components' JSON and the unlisted packages' words."""
    components = {}
    unlisted = []
    unlisted_packages = []
    installed = linked.Installed(arguments.dpkg_query)
    for path, packages in zip(paths, owners):
        entry = files[path]
        package = packages[0]
        found = installed.find(package)
        if found is None:
            sys.exit(f"memento.notices: dpkg names {package} as the holder of {path}, but it is not installed")
        version, source, source_version = found.version, found.source, found.source_version
        package_name = package.split(":")[0]
        if not table.lists(source) and package not in unlisted_packages:
            unlisted_packages.append(package)
            unlisted.append(
                f"{path}, linked into {' and '.join(entry.programs)}, comes from the Debian package {package} "
                f"(source package {source} {source_version}), which the licence table {arguments.table} does "
                f"not list; the notices carry /usr/share/doc/{package_name}/copyright and the bill names the "
                "licence NOASSERTION. Read that file and add the line "
                f"`{source} | SPDX licence expression | common licences` to the table.\n")
        copyright_file = os.path.realpath(f"/usr/share/doc/{package_name}/copyright")
        if not os.path.exists(copyright_file):
            sys.exit(f"memento.notices: {package} has no /usr/share/doc/{package_name}/copyright to give its "
                     "notices")
        component = components.setdefault(f"{source} {source_version}", {
            "source": source, "version": source_version, "packages": [], "copyrights": [], "files": [],
            "programs": [], "linked": []})
        # A package of several architectures is named with the one linked, as dpkg names it: libc6-dev:arm64.
        component["packages"].append(f"{package} {version}")
        component["copyrights"].append((copyright_file, copyright_file))
        component["files"].append(f"{path} ({'from ' + package}, {_how(path, entry)})")
        component["programs"].extend(entry.programs)
        # What a members' line of the table is matched against: the members taken, or the file itself.
        component["linked"].extend(entry.members or [os.path.basename(path)])
    keys = sorted(components)
    for component in components.values():
        for field in ("packages", "copyrights", "programs"):
            component[field] = sorted(set(component[field]))

    text = [f"Others' code in {arguments.package}\n\n",
            f"The programs {' and '.join(programs)} are the project's own code, under the MIT licence "
            f"({arguments.licence_file}). Building them, the linker put parts of the following components "
            "into them, or has them load the component at run time, as its link map records. Each is named by "
            "the Debian source package it was built from, with that package's version, and the Debian packages "
            "whose files were linked.\n"]
    common = set()
    listing = []
    for key in keys:
        component = components[key]
        source = component["source"]
        expression = table.expression(source, component["linked"])
        text.append(f"\n* {source} {component['version']}, licence {expression}\n"
                    f"  Used by: {', '.join(component['programs'])}\n")
        text.extend(f"  Debian package: {package}\n" for package in component["packages"])
        text.extend(f"  Linked: {file}\n" for file in component["files"])
        for names, other in table.other_terms(source, component["linked"]):
            text.append(f"  Under {other}: {', '.join(names)}\n")
        # The texts the table names: a notice file of the project's joins the component's copyright files,
        # named by its path in the sources; a common licence comes once, at the end.
        for name in table.texts(source, component["linked"]):
            notice = table.notice_path(name)
            if notice is None:
                common.add(name)
            else:
                component["copyrights"].append(
                    (notice, f"{os.path.basename(os.path.dirname(table.path))}/{name}"))
        listing.append({"name": source, "version": component["version"], "licence": expression,
                        "packages": component["packages"], "files": component["files"],
                        "programs": component["programs"]})

    text.append("\nBelow are each component's copyright notices and licence terms as Debian ships them, from "
                "/usr/share/doc/PACKAGE/copyright, with the notices of its files that are under other terms "
                "where those files do not hold them, quoted from the files' sources, and then the full licence "
                "texts that they refer to, from /usr/share/common-licenses.\n")
    # Each text once: the packages of one source package often ship the same copyright file (libc6 and
    # libc6-dev do), and two source packages may ship the same text; it is given once, under the names of
    # all the components and files that hold it, where its first component comes.
    notices = {}
    for key in keys:
        for copyright_file, shown in components[key]["copyrights"]:
            with open(copyright_file, "rb") as notice:
                content = notice.read()
            holders = notices.setdefault(hashlib.sha256(content).digest(), {"content": content, "names": {}})
            holders["names"].setdefault(key, [])
            if shown not in holders["names"][key]:
                holders["names"][key].append(shown)
    for holders in notices.values():
        heading = "; ".join(f"{key}: {', '.join(names)}" for key, names in holders["names"].items())
        text.append(f"\n\n======== {heading}\n\n" + holders["content"].decode("utf-8", "surrogateescape"))
    for name in sorted(common):
        path = f"{arguments.common_licenses}/{name}"
        with open(path, encoding="utf-8", errors="surrogateescape") as licence_text:
            text.append(f"\n\n======== {path}\n\n{licence_text.read()}")

    with open(arguments.notices, "w", encoding="utf-8", errors="surrogateescape", newline="") as out:
        out.write("".join(text))
    with open(arguments.components, "w", encoding="utf-8", newline="") as out:
        json.dump(listing, out, indent=2, sort_keys=True)
        out.write("\n")
    licences.write_unlisted(arguments.unlisted, unlisted)


if __name__ == "__main__":
    main()
