"""The build record's check, proven to refuse what it is for: tools/release.sh runs this before it writes
the release's record. A record of two small files, written on this machine, must pass; each case below
spoils one copy of it, and the check must then fail with the message that names the fault.

    python3 -m memento.buildinfo_selftest
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

PROGRAM = "memento.buildinfo_selftest"
RECORD = "memento-demos-1.0.buildinfo"


def buildinfo(*arguments):
    """Runs memento.buildinfo as release.sh runs it; returns its exit status and its error output."""
    env = dict(os.environ, SOURCE_DATE_EPOCH="1700000000", LC_ALL="C")
    answer = subprocess.run([sys.executable, "-B", "-m", "memento.buildinfo", *arguments],
                            capture_output=True, text=True, env=env)
    return answer.returncode, answer.stdout + answer.stderr


def change_file(folder):
    # One byte other, the size the same: only the checksums can tell.
    with open(os.path.join(folder, "switchsave.tar.gz"), "r+b") as file:
        file.seek(-1, os.SEEK_END)
        file.write(b"!")


def add_file(folder):
    with open(os.path.join(folder, "notes.txt"), "wb") as file:
        file.write(b"not in the record\n")


def remove_file(folder):
    os.remove(os.path.join(folder, "fightersave.zip"))


def edit_record(folder, change):
    path = os.path.join(folder, RECORD)
    with open(path, encoding="utf-8") as file:
        text = file.read()
    changed = change(text)
    if changed == text:
        raise SystemExit(f"{PROGRAM}: the record written on this machine lacks what a case changes:\n{text}")
    with open(path, "w", encoding="utf-8") as file:
        file.write(changed)


def other_version(folder):
    # The first package of Installed-Build-Depends, at a version that no Debian package has.
    edit_record(folder, lambda text: re.sub(r"(Installed-Build-Depends:\n \S+ \(= )[^)]+\)",
                                            r"\g<1>0~not-this-one)", text, count=1))


def without_libarchive(folder):
    edit_record(folder, lambda text: re.sub(r"\n libarchive13 \(= [^)]+\),", "", text))


# Each case: the fault it catches, the change, and a pattern of the message that the check must give.
CASES = (
    ("a check that does not compare a listed file's bytes", change_file,
     r"switchsave\.tar\.gz is not the file \S+ records \(Md5\)"),
    ("a check that misses a file beside the record that it does not list", add_file,
     r"lists other files than lie beside it: beside it but not listed: notes\.txt;"),
    ("a check that misses a listed file that is gone", remove_file,
     r"fightersave\.zip is in \S+ but not beside it"),
    ("a check that does not compare a package's recorded version with the installed one", other_version,
     r"records (\S+) \(= 0~not-this-one\), installed is \1 \(= [^)]+\)"),
    ("a check that lets a record leave out a library that cpack packs with", without_libarchive,
     r"does not name libarchive13, whose library cpack writes the packages with"),
)


def main():
    failed = []
    with tempfile.TemporaryDirectory() as scratch:
        made = os.path.join(scratch, "made")
        os.mkdir(made)
        for name, content in (("switchsave.tar.gz", b"\x1f\x8b one\n"), ("fightersave.zip", b"PK two\n")):
            with open(os.path.join(made, name), "wb") as file:
                file.write(content)
        status, output = buildinfo("--write", "1.0", made)
        if status != 0:
            raise SystemExit(f"{PROGRAM}: the record of two files was not written:\n{output}")
        status, output = buildinfo("--check", os.path.join(made, RECORD))
        if status != 0:
            raise SystemExit(f"{PROGRAM}: the record just written fails its check:\n{output}")
        for number, (fault, spoil, message) in enumerate(CASES):
            folder = os.path.join(scratch, f"case-{number}")
            shutil.copytree(made, folder)
            spoil(folder)
            status, output = buildinfo("--check", os.path.join(folder, RECORD))
            if status != 1 or not re.search(message, output):
                failed.append(f"{fault}: exit status {status}, and no line matching /{message}/ in:\n"
                              f"{output}")
    for failure in failed:
        print(f"{PROGRAM}: {failure}", file=sys.stderr)
    if failed:
        sys.exit(1)
    print(f"{PROGRAM}: the record's check refuses a changed, an unlisted and a missing file, a package at "
          "another version and a record without cpack's libraries")


if __name__ == "__main__":
    main()
