"""Passes when the build's third-party notices carry the terms that the programs' linked code asks for:
every permission notice in the headers of the C++ runtime that the compiler links in (the headers that
<bits/stdc++.h> reaches); for an ELF build, the written offer of glibc's source wherever Scrt1.o is
linked, and each start file the programs link named in debian/copyright, the .deb's copyright file.

    python3 check_notices.py --compiler CXX --notices THIRD-PARTY-NOTICES.txt --components components.json
        [--copyright debian/copyright]
"""

import argparse
import json
import re
import subprocess
import sys


def words(text):
    return " ".join(re.findall(r"[a-z0-9]+", text.lower()))


def header_notices(compiler):
    """The permission notices, as words, in the C++ runtime's headers, with a header that holds each."""
    run = subprocess.run([compiler, "-std=c++17", "-x", "c++", "-M", "-"], input="#include <bits/stdc++.h>\n",
                         capture_output=True, text=True, check=True)
    notices = {}
    for header in sorted(set(re.findall(r"/\S+", run.stdout.replace("\\\n", " ")))):
        with open(header, encoding="utf-8", errors="replace") as f:
            text = f.read()
        for notice in re.findall(r"Permission to use.*?without express or implied warranty", text, re.S):
            notices.setdefault(words(notice), header)
    return notices


def main():
    # Catches a notice that the runtime's headers hold and the notices lack (a newer compiler's), a
    # written offer lost from the notices or from debian/copyright, and a start file it does not declare.
    parser = argparse.ArgumentParser()
    for option in ("--compiler", "--notices", "--components"):
        parser.add_argument(option, required=True)
    parser.add_argument("--copyright")
    arguments = parser.parse_args()
    with open(arguments.notices, encoding="utf-8", errors="replace") as f:
        notices = f.read()
    with open(arguments.components, encoding="utf-8") as f:
        linked = [entry.split(" (")[0] for component in json.load(f) for entry in component["files"]]
    faults = []
    found = header_notices(arguments.compiler)
    if not found:
        faults.append(f"{arguments.compiler}'s C++ headers hold no permission notice: is the pattern out of date?")
    faults += [f"the notices lack the permission notice of {header}" for notice, header in found.items()
               if notice not in words(notices)]
    if arguments.copyright:
        with open(arguments.copyright, encoding="utf-8") as f:
            copyright_text = f.read()
        starts = sorted({path.rsplit("/", 1)[1] for path in linked if path.endswith(".o")})
        faults += [f"{arguments.copyright} does not name the start file {name}, which the programs link"
                   for name in starts if not re.search(rf"\b{re.escape(name)}\b", copyright_text)]
        if "Scrt1.o" in starts:
            faults += [f"{where} holds no written offer of glibc's source, which Scrt1.o's licence asks for"
                       for where, text in (("the notices", notices), (arguments.copyright, copyright_text))
                       if "written offer" not in " ".join(text.split())]
    for fault in faults:
        print(f"check_notices: {fault}", file=sys.stderr)
    if not faults:
        print(f"the notices hold the {len(found)} permission notices of the C++ headers"
              + (", and the start files' declarations and written offer" if arguments.copyright else ""))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
