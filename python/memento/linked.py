"""What a program needs and which Debian package installed a file, read one way for every script."""

import os
import re
import subprocess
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


def deb_depends(package):
    """A .deb's Architecture, and each dependency its Depends field names: its text as the field gives it,
    and its alternatives as python3-debian reads them (dicts with name, archqual and version)."""
    from debian import deb822, debfile  # python3-debian: needed only where .debs are read, by a release

    control = debfile.DebFile(package).debcontrol()
    texts = [text.strip() for text in control.get("Depends", "").split(",") if text.strip()]
    return control["Architecture"], [(text, deb822.PkgRelation.parse_relations(text)[0]) for text in texts]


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
