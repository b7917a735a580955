"""Writes or checks a release's build record, in Debian's .buildinfo form (deb822, see deb-buildinfo(5)).

The record names the project and version, the build architecture, SOURCE_DATE_EPOCH, the exact installed
version of every Debian package that compiled, linked or packed what is in the packages, and the checksums
of every file beside it, so that anyone can recreate that system from Debian's archive snapshots and check
the bytes. It holds no wall-clock time (so no Build-Date), no host name and no build path, so that it is
reproducible too.

    python3 -m memento.buildinfo --write VERSION DIR [BUILD...]
        writes DIR/memento-demos-VERSION.buildinfo, listing every file in DIR but the .buildinfo files
        there, and the packages that the release builds in the folders BUILD used
    python3 -m memento.buildinfo --check FILE [BUILD...]
        fails unless every file beside FILE is listed in it with its size and checksums, every package it
        names is installed at the version it gives, and it names every package of cpack's libraries and,
        with BUILD folders, every package that those builds used

The packages are found from what the builds used, not from a list: each build's compilers, binutils, make
program and CMake as its CMake cache names them, with the compiler's own programs (cc1plus, as, ld, ...);
the headers that ninja recorded for the objects linked into the programs, and CMake's modules that
configured the build; the files that each program's link read, from its link map
(packaging/ThirdParty.cmake); the shared libraries that each of those tools names (NEEDED) and, for a Perl
script, its interpreter and modules; the runtimes that the .debs depend on, whose symbol files gave them
their Depends; and the packing tools (PACKING_TOOLS) with cpack's libraries and libarchive's.
--write needs SOURCE_DATE_EPOCH, the time that every date in the packages is (tools/release.sh sets it).
"""

import glob
import hashlib
import os
import re
import shutil
import sys
import tempfile

from memento import linked

try:
    from debian import deb822
except ImportError:
    deb822 = None

PROGRAM = "memento.buildinfo"
# The record's checksum fields, each with its hashlib algorithm.
CHECKSUMS = (("Md5", "md5"), ("Sha1", "sha1"), ("Sha256", "sha256"))
# The tools this needs, each with the Debian package that brings it.
REQUIRED = (("dpkg-query", "dpkg"), ("dpkg", "dpkg"), ("dpkg-vendor", "dpkg-dev"), ("cpack", "cmake"),
            ("ldd", "libc-bin"))

# What a build's CMake cache (or, for a toolchain file's compilers, CMake's record of the compiler) names
# that compiles, links, strips or drives the build of its programs.
BUILD_TOOLS = ("CMAKE_C_COMPILER", "CMAKE_CXX_COMPILER", "CMAKE_RC_COMPILER", "CMAKE_AR", "CMAKE_RANLIB",
               "CMAKE_LINKER", "CMAKE_STRIP", "CMAKE_OBJCOPY", "CMAKE_MAKE_PROGRAM", "CMAKE_COMMAND",
               "CMAKE_CPACK_COMMAND")
# The programs that a GCC driver runs, as it names them itself (-print-prog-name).
COMPILER_PROGRAMS = ("cc1plus", "cc1", "collect2", "as", "ld")
# The tools that pack outside cpack: the .deb's packer and the reader of its libraries' symbol files, the
# .tar.gz's normaliser (gzip, tar) and the .zip's (strip-nondeterminism), git for the source archive.
PACKING_TOOLS = ("dpkg-deb", "dpkg-shlibdeps", "gzip", "tar", "strip-nondeterminism", "git")
# The Perl modules that a packing tool loads only as it runs on the release's files: strip-nondeterminism
# loads the handler of the .zip (packaging/normalize_archives.cmake) when it meets one.
RUN_TIME_MODULES = {"strip-nondeterminism": ("File::StripNondeterminism::handlers::zip",)}
# The consequence of a file that no package holds, for linked.debian_owners' message.
CONSEQUENCE = "the build record cannot name the package that brought it"


def fail(message):
    """Prints message as the program's own and exits with status 1."""
    print(f"{PROGRAM}: {message}", file=sys.stderr)
    sys.exit(1)


def require_tools():
    """Stops with one line naming the first missing tool and its Debian package."""
    if deb822 is None:
        print(f"{PROGRAM}: the Python module debian not found (apt-get install python3-debian)",
              file=sys.stderr)
        sys.exit(127)
    for tool, package in REQUIRED:
        if shutil.which(tool) is None:
            print(f"{PROGRAM}: {tool} not found (apt-get install {package})", file=sys.stderr)
            sys.exit(127)


# The files that the release builds used.

def cmake_cache(build):
    """The entries of a build's CMakeCache.txt, NAME to value."""
    entries = {}
    with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8") as lines:
        for line in lines:
            match = re.match(r"^([A-Za-z_][A-Za-z0-9_.+-]*):[A-Z]+=(.*)$", line.rstrip("\n"))
            if match:
                entries[match.group(1)] = match.group(2)
    return entries


def compiler_records(build):
    """The compilers that CMake found for a build, NAME to path, from its record of each language's compiler
    (CMakeFiles/VERSION/CMakeLANGCompiler.cmake): a toolchain file's compilers are not in the cache."""
    compilers = {}
    pattern = os.path.join(glob.escape(build), "CMakeFiles", "*", "CMake*Compiler.cmake")
    for record in sorted(glob.glob(pattern)):
        with open(record, encoding="utf-8") as lines:
            for line in lines:
                match = re.match(r'^set\((CMAKE_[A-Z]+_COMPILER) "(.+)"\)$', line.strip())
                if match:
                    compilers.setdefault(match.group(1), match.group(2))
    return compilers


def program_path(name):
    """The path of a program named by its path or found on PATH, or None when it is neither."""
    if os.path.isabs(name):
        return name if os.path.exists(name) else None
    return shutil.which(name)


def link_chain(path):
    """The files that path leads to through its symbolic links, itself first and the real file last. The
    links that update-alternatives keeps (in /etc/alternatives, and the links into it) belong to no
    package, and are left out."""
    files = []
    seen = set()
    while path not in seen:
        seen.add(path)
        if not os.path.islink(path):
            files.append(path)
            break
        target = os.path.join(os.path.dirname(path), os.readlink(path))
        if not (path.startswith("/etc/alternatives/") or target.startswith("/etc/alternatives/")):
            files.append(path)
        path = os.path.normpath(target)
    return files


def build_tools(build):
    """The programs that a build's cache and compiler records name (BUILD_TOOLS), and those that its GCC
    compilers run (COMPILER_PROGRAMS), as paths."""
    named = compiler_records(build)
    named.update(cmake_cache(build))
    tools = []
    for variable in BUILD_TOOLS:
        path = program_path(named.get(variable, ""))
        if path:
            tools.append(path)
    for variable in ("CMAKE_C_COMPILER", "CMAKE_CXX_COMPILER"):
        compiler = program_path(named.get(variable, ""))
        if compiler is None:
            continue
        for name in COMPILER_PROGRAMS:
            # A driver that does not know the program prints its name back, which may not be on PATH.
            path = program_path(linked.run(compiler, f"-print-prog-name={name}").strip())
            if path:
                tools.append(path)
    return tools


def link_maps(build):
    """The link maps that a build's programs' links wrote (packaging/ThirdParty.cmake)."""
    return sorted(glob.glob(os.path.join(glob.escape(build), "third-party", "*.map")))


def ninja_lines(build, *arguments):
    """The output lines of a ninja tool run in build."""
    return linked.run("ninja", "-C", build, "-t", *arguments).splitlines()


def headers(build, own_inputs):
    """The system's files that the compiler read for the objects linked into the programs, as ninja
    recorded them (ninja -t deps): own_inputs are the build's objects and archives that the links read,
    whose objects ninja knows (ninja -t inputs). Files of the sources and of the build are left out."""
    if not own_inputs or not os.path.exists(os.path.join(build, "build.ninja")):
        return []
    objects = [path for path in dict.fromkeys(own_inputs + ninja_lines(build, "inputs", *own_inputs))
               if path.endswith((".o", ".obj"))]
    tops = {os.path.realpath(build), os.path.realpath(cmake_cache(build).get("CMAKE_HOME_DIRECTORY", build))}
    files = []
    for line in ninja_lines(build, "deps", *objects):
        if line.startswith("    ") and line.strip().startswith("/"):
            path = line.strip()
            real = os.path.realpath(path)
            if not any(real == top or real.startswith(top + os.sep) for top in tops):
                files.append(path)
    return files


def cmake_modules(build):
    """The files of CMake's own (under its CMAKE_ROOT) that configuring a build read, as ninja knows them:
    the inputs that make it configure again."""
    root = cmake_cache(build).get("CMAKE_ROOT")
    if not root or not os.path.exists(os.path.join(build, "build.ninja")):
        return []
    return [path for path in ninja_lines(build, "inputs", "build.ninja") if path.startswith(root + "/")]


def perl_modules(script, name):
    """The files of the Perl modules that a Perl script loads as perl compiles it, and of those that it
    loads only as it runs on the release's files (RUN_TIME_MODULES), as perl lists them in %INC. perl -c
    compiles the script without running it; the listing comes from a CHECK block of a one-line module of
    its own, which perl runs once the script is compiled."""
    extra = [f"-M{module}" for module in RUN_TIME_MODULES.get(name, ())]
    with tempfile.TemporaryDirectory() as scratch:
        with open(os.path.join(scratch, "MementoLoaded.pm"), "w", encoding="utf-8") as module:
            module.write('package MementoLoaded;\nCHECK { print "$_\\n" for sort values %INC }\n1;\n')
        lines = linked.run("perl", "-I", scratch, "-MMementoLoaded", *extra, "-c", script).splitlines()
        return [line for line in lines if line.startswith("/") and not line.startswith(scratch + "/")]


def interpreter(program):
    """The interpreter that a script's first line names ("#!/usr/bin/perl"), or None for a program that is
    not a script."""
    with open(program, "rb") as file:
        first = file.readline(256)
    if not first.startswith(b"#!"):
        return None
    words = first[2:].decode("utf-8", "replace").split()
    return words[0] if words else None


def is_elf(path):
    """Whether path is an ELF file, whose libraries the loader finds."""
    with open(path, "rb") as file:
        return file.read(4) == b"\x7fELF"


def tool_files(programs):
    """The files that running the programs reads as code: each program through its symbolic links, the
    libraries it loads, a script's interpreter and, for a Perl script, its modules."""
    files = []
    for program in programs:
        chain = link_chain(program)
        files += chain
        real = chain[-1]
        if is_elf(real):
            files += linked.loaded(real)
            continue
        script_interpreter = interpreter(real)
        if script_interpreter:
            files += tool_files([script_interpreter])
            if os.path.basename(script_interpreter) == "perl":
                files += perl_modules(real, os.path.basename(program))
    return files


def build_files(build):
    """The files of the system that one release build used: its tools, the files that its programs'
    links read, the headers compiled into those programs, and CMake's modules that configured it."""
    if not os.path.isfile(os.path.join(build, "CMakeCache.txt")):
        fail(f"{build} is not a build folder: it has no CMakeCache.txt")
    files = tool_files(build_tools(build))
    own = []
    for link_map in link_maps(build):
        for path in linked.link_map(link_map).inputs:
            (files if os.path.isabs(path) else own).append(path)
    files += headers(build, list(dict.fromkeys(own)))
    return files + cmake_modules(build)


# Where Debian's packages install programs. The packing tools are looked for there, not on PATH: the record
# names the Debian package of each, whatever the builder's PATH puts first (the release made again without
# git finds a git there that only fails, and must still record the git that packed its source archive).
DEBIAN_PROGRAM_FOLDERS = os.pathsep.join(("/usr/bin", "/bin", "/usr/sbin", "/sbin"))


def packing_files():
    """The files of the tools that pack outside the builds (PACKING_TOOLS), and cpack's libraries."""
    programs = []
    for name in PACKING_TOOLS:
        path = shutil.which(name, path=DEBIAN_PROGRAM_FOLDERS)
        if path is None:
            fail(f"{name}, which packs the release, is not installed in {DEBIAN_PROGRAM_FOLDERS}")
        programs.append(path)
    return tool_files(programs) + cpack_libraries()


def cpack_libraries():
    """The files of the shared libraries that cpack names and of those that its archive library,
    libarchive, names in turn: the code that writes and compresses the .tar.gz, the .zip and the .deb
    (zlib, liblzma, libzstd, ...), and checksums the .deb's files."""
    cpack = shutil.which("cpack")
    libraries = linked.loaded(cpack)
    archive = [path for path in libraries if os.path.basename(path).startswith("libarchive.so.")]
    if not archive:
        fail(f"{cpack} names no libarchive, so the libraries that write the packages are unknown")
    return libraries + linked.loaded(archive[0])


def owners(files, installed):
    """The record names of the packages that hold files, from one run of dpkg-query, without repeats."""
    names = []
    try:
        found = linked.debian_owners(list(dict.fromkeys(files)), CONSEQUENCE)
    except linked.NoOwner as error:
        fail(str(error))
    for holders in found:
        for holder in holders:
            name = installed.record_name(holder)
            if name is None:
                fail(f"dpkg names {holder} as a holder of a file, but it is not installed")
            names.append(name)
    return list(dict.fromkeys(names))


def deb_runtimes(dir, binaries, installed):
    """The record names of the packages that the .debs in dir depend on, but those the release builds
    itself: the runtimes whose symbol files gave the .debs their Depends, of each .deb's architecture."""
    names = []
    for path in sorted(glob.glob(os.path.join(glob.escape(dir), "*.deb"))):
        deb_arch, depends = linked.deb_depends(path)
        for _, alternatives in depends:
            for relation in alternatives:
                if relation["name"] in binaries:
                    continue
                arch = relation["archqual"] or deb_arch
                package = relation["name"] if arch == "all" else f"{relation['name']}:{arch}"
                name = installed.record_name(package)
                if name is None:
                    fail(f"{os.path.basename(path)} depends on {relation['name']}, which is not installed "
                         f"for {deb_arch}")
                names.append(name)
    return names


def used_packages(dir, builds, binaries, installed):
    """The record names of the packages that the release used, sorted: those of the builds' files, of the
    packing tools and cpack, and the .debs' runtimes."""
    files = packing_files()
    for build in builds:
        files += build_files(build)
    return sorted(set(owners(files, installed)) | set(deb_runtimes(dir, binaries, installed)))


# The record.

def listed_files(dir):
    """The files that a record in dir lists: every regular file there but the records, by name."""
    return sorted(name for name in os.listdir(dir)
                  if not name.endswith(".buildinfo") and os.path.isfile(os.path.join(dir, name))
                  and not os.path.islink(os.path.join(dir, name)))


def digest(path, algorithm):
    """The hex digest of a file's bytes by a hashlib algorithm."""
    hasher = hashlib.new(algorithm)
    with open(path, "rb") as file:
        for block in iter(lambda: file.read(1 << 20), b""):
            hasher.update(block)
    return hasher.hexdigest()


def built_binaries(files):
    """The Debian binary packages among files (NAME_VERSION_ARCH.deb), and their architectures."""
    binaries, architectures = [], []
    for name in files:
        match = re.match(r"^([^_]+)_[^_]+_([^_]+)\.deb$", name)
        if match:
            binaries.append(match.group(1))
            architectures.append(match.group(2))
    return binaries, architectures


def write(version, dir, builds):
    """Writes dir/memento-demos-VERSION.buildinfo (see the top of this file)."""
    epoch = os.environ.get("SOURCE_DATE_EPOCH", "")
    if not re.fullmatch(r"[0-9]+", epoch):
        print(f"{PROGRAM}: SOURCE_DATE_EPOCH is '{epoch}', not a time", file=sys.stderr)
        sys.exit(2)
    files = listed_files(dir)
    if not files:
        fail(f"no files in {dir} to record")
    installed = linked.Installed()
    binaries, architectures = built_binaries(files)
    if os.path.isfile(os.path.join(dir, f"memento-demos-{version}.tar.gz")):
        architectures.append("source")
    depends = [installed.relation(name) for name in used_packages(dir, builds, set(binaries), installed)]

    record = deb822.Deb822()
    record["Format"] = "1.0"
    record["Source"] = "memento-demos"
    if binaries:
        record["Binary"] = " ".join(sorted(set(binaries)))
    record["Architecture"] = " ".join(sorted(set(architectures or [installed.native_arch])))
    record["Version"] = version
    for field, algorithm in CHECKSUMS:
        paths = [os.path.join(dir, name) for name in files]
        record[f"Checksums-{field}"] = "".join(
            f"\n {digest(path, algorithm)} {os.path.getsize(path)} {name}"
            for path, name in zip(paths, files))
    record["Build-Origin"] = linked.run("dpkg-vendor", "--query", "Vendor").strip()
    record["Build-Architecture"] = installed.native_arch
    record["Installed-Build-Depends"] = ",".join(f"\n {relation}" for relation in sorted(depends))
    record["Environment"] = f'\n SOURCE_DATE_EPOCH="{epoch}"'

    # Not memento-demos_VERSION_ARCH.buildinfo: that is the name dpkg-genbuildinfo gives the .deb's record.
    out = os.path.join(dir, f"memento-demos-{version}.buildinfo")
    with open(out + ".new", "wb") as file:
        record.dump(file)
    os.replace(out + ".new", out)
    print(f"{PROGRAM}: wrote {out}")


def check(path, builds):
    """Checks a record against the files beside it and the installed packages (see the top of this
    file); prints each fault and exits 1 when there is one."""
    dir = os.path.dirname(path) or "."
    with open(path, encoding="utf-8") as file:
        record = deb822.BuildInfo(file)
    faults = []
    present = listed_files(dir)
    for field, algorithm in CHECKSUMS:
        entries = record.get(f"Checksums-{field}", [])
        for entry in entries:
            name = entry["name"]
            file = os.path.join(dir, name)
            if not os.path.isfile(file):
                faults.append(f"{name} is in {path} but not beside it")
            elif (digest(file, algorithm) != entry[algorithm]
                  or str(os.path.getsize(file)) != entry["size"]):
                faults.append(f"{name} is not the file {path} records ({field})")
        listed = sorted(entry["name"] for entry in entries)
        if listed != present:
            unlisted = ", ".join(sorted(set(present) - set(listed))) or "none"
            missing = ", ".join(sorted(set(listed) - set(present))) or "none"
            faults.append(f"{path}'s Checksums-{field} lists other files than lie beside it: "
                          f"beside it but not listed: {unlisted}; listed but not beside it: {missing}")

    installed = linked.Installed()
    recorded = set()
    for alternatives in record.relations["installed-build-depends"]:
        for relation in alternatives:
            name = relation["name"] + (f":{relation['archqual']}" if relation["archqual"] else "")
            expected = f"{name} (= {relation['version'][1] if relation['version'] else ''})"
            recorded.add(installed.record_name(name) or name)
            actual = installed.relation(name)
            if actual is None:
                faults.append(f"{name} is not installed (apt-get install {relation['name']})")
            elif actual != expected:
                faults.append(f"{path} records {expected}, installed is {actual}")
    cpack = owners(cpack_libraries(), installed)
    for name in cpack:
        if name not in recorded:
            faults.append(f"{path} does not name {name}, whose library cpack writes the packages with")
    if builds:
        binaries, _ = built_binaries(present)
        for name in used_packages(dir, builds, set(binaries), installed):
            if name not in recorded and name not in cpack:
                faults.append(f"{path} does not name {name}, which the release builds used")
    for fault in faults:
        print(f"{PROGRAM}: {fault}", file=sys.stderr)
    if faults:
        sys.exit(1)
    print(f"{PROGRAM}: {path}: every file beside it as recorded, every package installed at its recorded "
          "version")


def main(arguments):
    usage = "usage: python3 -m memento.buildinfo --write VERSION DIR [BUILD...] | --check FILE [BUILD...]"
    if len(arguments) >= 3 and arguments[0] == "--write":
        require_tools()
        write(arguments[1], arguments[2], arguments[3:])
    elif len(arguments) >= 2 and arguments[0] == "--check":
        require_tools()
        check(arguments[1], arguments[2:])
    else:
        print(usage, file=sys.stderr)
        sys.exit(2)


if __name__ == "__main__":
    main(sys.argv[1:])
