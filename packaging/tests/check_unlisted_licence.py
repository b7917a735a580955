"""Lists the build's linked files against a licence table that lacks some of their source packages, and
passes when the listing still succeeds with a warning that names each such package and the line to add,
the notices still carry its copyright file, its component's licence is NOASSERTION, and the release's check
(tools/check-licence-table.sh) refuses the result, with the same words.

    python3 check_unlisted_licence.py --refuse check-licence-table.sh --work-dir FOLDER --table TABLE
        -- NOTICES_ARGUMENTS... PROGRAM MAP...

What follows -- is given to memento.notices as the build gives it, but for the table and the outputs."""

import argparse
import json
import os
import re
import shutil
import subprocess
import sys


def fail(message):
    sys.exit(f"check_unlisted_licence: {message}")


def require(text, part, fault):
    if part not in text:
        fail(fault)


def main():
    # Catches an unlisted source package that stops the build, passes silently, keeps a licence, loses its
    # copyright file from the notices, or that a release accepts.
    parser = argparse.ArgumentParser()
    parser.add_argument("--refuse", required=True)
    parser.add_argument("--work-dir", required=True)
    parser.add_argument("--table", required=True)
    parser.add_argument("rest", nargs=argparse.REMAINDER)
    arguments = parser.parse_args()
    rest = arguments.rest[1:] if arguments.rest[:1] == ["--"] else arguments.rest
    shutil.rmtree(arguments.work_dir, ignore_errors=True)
    out = os.path.join(arguments.work_dir, "third-party")
    os.makedirs(out)
    outputs = {name: os.path.join(out, name) for name in ("notices.txt", "components.json", "unlisted.txt")}
    run = subprocess.run([sys.executable, "-B", "-m", "memento.notices", "--table", arguments.table,
                          "--notices", outputs["notices.txt"], "--components", outputs["components.json"],
                          "--unlisted", outputs["unlisted.txt"], *rest], capture_output=True, text=True)
    log = run.stdout + run.stderr
    if run.returncode != 0:
        fail(f"listing against a table without the C++ runtime's row failed ({run.returncode}):\n{log}")
    if "warning:" not in run.stderr:
        fail(f"listing against a table without the C++ runtime's row gave no warning:\n{log}")
    texts = {}
    for name, path in outputs.items():
        with open(path, encoding="utf-8") as content:
            texts[name] = content.read()
    unlisted, notices = texts["unlisted.txt"], texts["notices.txt"]

    # Each unlisted package: the line to add, its copyright in the notices, its component without a licence.
    named = re.findall(r"the Debian package ([^ :]+)(?::[^ ]+)? \(source package ([^ ]+) ([^)]+)\)", unlisted)
    if not named:
        fail(f"the warning names no unlisted package:\n{unlisted}")
    for package, source, version in named:
        if source == "glibc":
            fail(f"glibc, which the table lists, is named as unlisted:\n{unlisted}")
        require(unlisted, f"add the line `{source} | SPDX licence expression | common licences`",
                f"the warning gives no line to add for {source}:\n{unlisted}")
        require(run.stderr, package, f"the build's warning does not name {package}:\n{log}")
        copyright_file = os.path.realpath(f"/usr/share/doc/{package}/copyright")
        # A copyright text is given once, under the names of all the components and files that hold it.
        headings = [line for line in notices.split("\n") if line.startswith("======== ")
                    and f"{source} {version}: " in line]
        if not any(copyright_file in heading for heading in headings):
            fail(f"the notices do not carry {package}'s copyright file")
        require(notices, f"* {source} {version}, licence NOASSERTION\n",
                f"the notices do not give {source} the licence NOASSERTION")
    for component in json.loads(texts["components.json"]):
        name, licence = component["name"], component["licence"]
        if name == "glibc":
            if licence != "LGPL-2.1-or-later":
                fail(f"glibc's licence from the table is '{licence}'")
        elif f"(source package {name} " not in unlisted or licence != "NOASSERTION":
            fail(f"the component {name} has the licence '{licence}'; unlisted:\n{unlisted}")

    # A release refuses it, with the warning's words,
    refusal = subprocess.run(["bash", arguments.refuse, arguments.work_dir], capture_output=True, text=True)
    if refusal.returncode == 0:
        fail(f"{arguments.refuse} accepted a build whose licence table lacks a row:\n{refusal.stderr}")
    require(refusal.stdout + refusal.stderr, unlisted,
            f"{arguments.refuse} does not give the build's words:\n{refusal.stderr}")
    # and accepts a build whose table lists everything, whose list is empty.
    with open(outputs["unlisted.txt"], "w", encoding="utf-8"):
        pass
    refusal = subprocess.run(["bash", arguments.refuse, arguments.work_dir], capture_output=True, text=True)
    if refusal.returncode != 0:
        fail(f"{arguments.refuse} refused a build with nothing unlisted:\n{refusal.stderr}")
    print(f"unlisted, warned and refused:\n{unlisted}")


if __name__ == "__main__":
    main()
