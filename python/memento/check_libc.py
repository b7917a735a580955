"""Compiles and links a small C++ program as the build compiles and links its programs, and fails unless
every C library header and file that went into it comes from the package the build is meant to use, and
none from a package it must not use. dpkg names the package of each file.

    python3 -m memento.check_libc --cxx CXX --compile-flags FLAGS --link-flags FLAGS --libc-package PACKAGE
        [--refused PACKAGE...] --work-dir FOLDER"""

import argparse
import os
import re
import shlex
import shutil
import subprocess
import sys

from memento import linked

# Reaches the C library through the C++ runtime's headers, as the programs do, and directly.
_PROBE = ("#include <cstdio>\n#include <iostream>\n#include <signal.h>\n"
          "int main() { signal(SIGPIPE, SIG_IGN); std::puts(\"probe\"); std::cout << 1 << std::endl; }\n")
# A path at the start of a line, after the dots of -H's depth.
_PATH = re.compile(r"(?:^|\n)\.* *(/[^\n ]+)")


def _tool(command, work_dir, what):
    """The standard output and error of a compiler run, in the C locale; exits when it fails."""
    env = dict(os.environ, LC_ALL="C")
    env.pop("LANGUAGE", None)
    result = subprocess.run(command, cwd=work_dir, capture_output=True, text=True, env=env)
    if result.returncode != 0:
        sys.exit(f"memento.check_libc: {what} the probe failed:\n{result.stdout}{result.stderr}")
    return result.stdout + result.stderr


def main(argv=None):
    parser = argparse.ArgumentParser(prog="memento.check_libc")
    for option in ("--cxx", "--compile-flags", "--link-flags", "--libc-package", "--work-dir"):
        parser.add_argument(option, required=True)
    parser.add_argument("--refused", nargs="+", default=[])
    arguments = parser.parse_args(argv)
    work_dir = arguments.work_dir
    shutil.rmtree(work_dir, ignore_errors=True)
    os.makedirs(work_dir)
    with open(os.path.join(work_dir, "probe.cpp"), "w", encoding="utf-8") as probe:
        probe.write(_PROBE)
    compile_flags = shlex.split(arguments.compile_flags)
    link_flags = shlex.split(arguments.link_flags)
    # -H names every header on standard error, one a line after its depth in dots; --trace every input file
    # of the link.
    texts = {
        "header": _tool([arguments.cxx, *compile_flags, "-H", "-c", "probe.cpp", "-o", "probe.o"], work_dir,
                        "compiling"),
        "input": _tool([arguments.cxx, *compile_flags, *link_flags, "probe.o", "-o", "probe", "-Wl,--trace"],
                       work_dir, "linking"),
    }
    refused = ", ".join(arguments.refused)
    for kind, text in texts.items():
        files = list(dict.fromkeys(os.path.normpath(path) for path in _PATH.findall(text)))
        if not files:
            sys.exit(f"memento.check_libc: no {kind} named:\n{text}")
        try:
            owners = linked.debian_owners(
                files, f"it cannot be told whether it comes from {arguments.libc_package}")
        except linked.NoOwner as error:
            sys.exit(f"memento.check_libc: {error}")
        # One line a file: its package, or several packages of one version that share it, then the file.
        lines = [(packages, f"{', '.join(packages)}: {file}") for file, packages in zip(files, owners)]
        wrong = [line for packages, line in lines if any(package in packages for package in arguments.refused)]
        right = [line for packages, line in lines if arguments.libc_package in packages]
        if wrong:
            sys.exit(f"memento.check_libc: {kind} files come from {refused}:\n" + "\n".join(wrong))
        if not right:
            sys.exit(f"memento.check_libc: no {kind} file comes from {arguments.libc_package}:\n"
                     + "\n".join(line for _, line in lines))
        print(f"-- {len(right)} {kind} files from {arguments.libc_package}, none from {refused}")
        if kind == "input":
            libc = [line for line in right if re.search(r"/(libc[.](a|so|so[.]6)|crt1[.]o|Scrt1[.]o)$", line)]
            print("-- the C library linked:\n  " + "\n  ".join(libc))


if __name__ == "__main__":
    main()
