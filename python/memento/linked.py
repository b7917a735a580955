"""What a program loads and which Debian package installed a file, read one way for every script."""

import argparse
import os
import re
import subprocess
import sys
from collections import namedtuple

# An owner line of `dpkg-query -S`: "package[:arch][, package[:arch]...]: path". A diversion comes as a
# line of its own, which does not match.
_OWNER_LINE = re.compile(r"^([^ ,:]+(?::[a-z0-9]+)?(?:, [^ ,:]+(?::[a-z0-9]+)?)*): (/.*)$")


def run(*command):
    """The command's standard output in the C locale; raises CalledProcessError, with its error output,
    when it fails."""
    env = dict(os.environ, LC_ALL="C")
    env.pop("LANGUAGE", None)
    return subprocess.run(command, check=True, capture_output=True, text=True, env=env).stdout


def needed(program, objdump="objdump"):
    """The shared libraries that program names as NEEDED, in their order, read from `objdump -p`."""
    return [fields[1] for fields in (line.split() for line in run(objdump, "-p", program).splitlines())
            if len(fields) == 2 and fields[0] == "NEEDED"]


def _known_paths(path):
    """The paths by which dpkg may know a file: as given (made normal), resolved, and either of these with
    or without the /usr that a merged /usr adds or takes away, in that order, without repeats."""
    paths = []
    for candidate in (os.path.normpath(path), os.path.realpath(path)):
        paths.append(candidate)
        paths.append(candidate[len("/usr"):] if candidate.startswith("/usr/") else "/usr" + candidate)
    return list(dict.fromkeys(paths))


class NoOwner(Exception):
    """A file that no installed Debian package holds."""


def debian_owners(files, consequence, dpkg_query="dpkg-query"):
    """For each file, the installed Debian packages that hold it, as dpkg names them (package, or
    package:arch for one installed for several architectures), from one run of dpkg-query. dpkg knows a
    file by the path its package installed: the first of its known paths that dpkg knows answers. Raises
    NoOwner with "FILE belongs to no installed Debian package (...), so CONSEQUENCE" for the first file
    that no package holds."""
    candidates = [_known_paths(file) for file in files]
    queried = list(dict.fromkeys(path for paths in candidates for path in paths))
    if not queried:
        return []
    env = dict(os.environ, LC_ALL="C")
    env.pop("LANGUAGE", None)
    # dpkg-query exits 1 when it finds no package for some of the paths, and prints those it finds.
    answer = subprocess.run([dpkg_query, "-S", *queried], capture_output=True, text=True, env=env)
    if answer.returncode not in (0, 1):
        raise subprocess.CalledProcessError(answer.returncode, answer.args, answer.stdout, answer.stderr)
    owners_of = {}
    for line in answer.stdout.splitlines():
        match = _OWNER_LINE.match(line)
        if match:
            owners_of[match.group(2)] = match.group(1).split(", ")
    owners = []
    for file, paths in zip(files, candidates):
        found = next((owners_of[path] for path in paths if path in owners_of), None)
        if found is None:
            raise NoOwner(f"{file} belongs to no installed Debian package (dpkg-query -S found none of "
                          f"{', '.join(paths)}), so {consequence}")
        owners.append(found)
    return owners


class Installed:
    """The Debian packages installed here, from one run of dpkg-query: each one's version and the source
    package it was built from. A package is asked for as dpkg names it: NAME, or NAME:ARCH."""

    Package = namedtuple("Package", "name arch version source source_version")

    def __init__(self, dpkg_query="dpkg-query"):
        self.native_arch = run("dpkg", "--print-architecture").strip()
        self._packages = {}  # name -> {architecture: Package}
        listing = run(dpkg_query, "-W", "-f", "${db:Status-Abbrev}|${Package}|${Architecture}|${Version}|"
                      "${source:Package}|${source:Version}\n")
        for line in listing.splitlines():
            status, *fields = line.split("|")
            if status.startswith("ii"):
                package = self.Package(*fields)
                self._packages.setdefault(package.name, {})[package.arch] = package

    def find(self, package):
        """The installed package named NAME or NAME:ARCH, or None. A NAME installed for several
        architectures is the native one's; an Architecture: all package answers for any ARCH."""
        name, _, arch = package.partition(":")
        archs = self._packages.get(name, {})
        if not arch:
            arch = next(iter(archs)) if len(archs) == 1 else self.native_arch
        return archs.get(arch) or archs.get("all")

    def record_name(self, package):
        """NAME for an installed package of the native architecture or of all, NAME:ARCH for another's;
        None when it is not installed."""
        found = self.find(package)
        if found is None:
            return None
        return found.name if found.arch in ("all", self.native_arch) else f"{found.name}:{found.arch}"

    def relation(self, package):
        """"NAME (= VERSION)" for an installed package, by its record name; None when it is not
        installed."""
        found = self.find(package)
        return None if found is None else f"{self.record_name(package)} (= {found.version})"


def deb_depends(package):
    """A .deb's Architecture, and each dependency its Depends field names: its text as the field gives it,
    and its alternatives as python3-debian reads them (dicts with name, archqual and version)."""
    from debian import deb822, debfile  # python3-debian: needed only where .debs are read, by a release

    control = debfile.DebFile(package).debcontrol()
    texts = [text.strip() for text in control.get("Depends", "").split(",") if text.strip()]
    return control["Architecture"], [(text, deb822.PkgRelation.parse_relations(text)[0]) for text in texts]


def loaded(program, ldd="ldd", objdump="objdump"):
    """The paths of the shared libraries that program names as NEEDED, in their order, as the loader finds
    them on this system (`ldd`), and the loader that it names. Only for a program of this machine's own
    architecture: ldd runs the loader to find them."""
    sonames = set(needed(program, objdump))
    paths = []
    for line in run(ldd, program).splitlines():
        fields = line.split()
        if len(fields) >= 3 and fields[1] == "=>" and fields[0] in sonames and fields[2].startswith("/"):
            paths.append(fields[2])
        elif len(fields) == 2 and fields[0].startswith("/"):
            paths.append(fields[0])
    return list(dict.fromkeys(paths))


LinkMap = namedtuple("LinkMap", "inputs members")
# A member line of a map's "Archive member included" part: "/path/libx.a(member.o)", alone on its line.
_MEMBER_LINE = re.compile(r"^(/[^ ()]+\.a)\(([^)]+)\)$")


def link_map(path):
    """What a GNU linker's map (-Map) says one link took: inputs, the files it read, as its LOAD lines name
    them, in their order (absolute paths for the system's files, paths relative to the build folder for the
    build's own objects and archives; the linker's own pseudo-inputs, "linker stubs", left out); and
    members, the members it took from the system's archives, as (archive, member) pairs in their order."""
    inputs, members = [], []
    with open(path, encoding="utf-8", errors="surrogateescape") as lines:
        for line in lines:
            line = line.rstrip("\r\n")
            if line.startswith("LOAD "):
                if line[len("LOAD "):] not in ("linker stubs", "dll stuff"):
                    inputs.append(line[len("LOAD "):])
                continue
            match = _MEMBER_LINE.match(line)
            if match:
                members.append(match.groups())
    return LinkMap(inputs, members)


def main(argv=None):
    """`python -m memento.linked needed [--objdump OBJDUMP] PROGRAM`: prints the libraries PROGRAM names as
    NEEDED, one a line, for the scripts that are not Python."""
    parser = argparse.ArgumentParser(prog="memento.linked")
    commands = parser.add_subparsers(dest="command", required=True)
    needed_command = commands.add_parser("needed")
    needed_command.add_argument("--objdump", default="objdump")
    needed_command.add_argument("program")
    arguments = parser.parse_args(argv)
    try:
        for library in needed(arguments.program, arguments.objdump):
            print(library)
    except subprocess.CalledProcessError as error:
        sys.exit(f"memento.linked: {' '.join(error.cmd)} failed ({error.returncode}):\n{error.stderr}")


if __name__ == "__main__":
    main()
