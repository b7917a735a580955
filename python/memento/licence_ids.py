"""Checks that every SPDX licence and exception id that a bill of materials gives a component is borne out
by the notice texts that component brings in: its Debian copyright files and the common licences they
point to, and its section of the notices that the package beside the bill ships; for the project's own
programs, the project's LICENSE. Debian's licensecheck names the licences those texts hold; an id that it
cannot name (GCC-exception-2.0-note) is borne out when its text in LICENSES/ stands in them word for word.
An id's text must be there, not that it covers the files linked: that is the licence table's claim.

    python3 -m memento.licence_ids [--doc DIR] [--common-licenses DIR] [--top DIR] FILE.cdx.json...
"""

import argparse
import io
import json
import os
import re
import subprocess
import sys
import tarfile
import tempfile
import zipfile

_COMMON_LICENCE = re.compile(r"/usr/share/common-licenses/([A-Za-z0-9.+_-]*[A-Za-z0-9+_])")
_ID = re.compile(r"[A-Za-z0-9][A-Za-z0-9.+_-]*")


def spdx_ids(expression):
    """The licence and exception ids of an SPDX expression, in order, without LicenseRef- names."""
    found = [token for token in _ID.findall(expression)
             if token not in ("AND", "OR", "WITH") and not token.startswith(("LicenseRef-", "DocumentRef-"))]
    return list(dict.fromkeys(found))


def notice_files(component, doc, common_licenses, top):
    """The files whose texts a component's notice carries: each Debian package's copyright file (in doc)
    and the common licences it points to; for the project's own components (no Debian package), LICENSE."""
    properties = component.get("properties", [])
    packages = [prop["value"].split()[0] for prop in properties if prop["name"] == "memento:debian-package"]
    if any(prop["name"] == "memento:debian-source" for prop in properties):
        packages.append(component["name"])
    if not packages:
        return [os.path.join(top, "LICENSE")]
    files = []
    for package in packages:
        copyright_file = os.path.join(doc, package.split(":")[0], "copyright")
        files.append(copyright_file)
        with open(copyright_file, encoding="utf-8", errors="replace") as f:
            for name in _COMMON_LICENCE.findall(f.read()):
                if os.path.isfile(os.path.join(common_licenses, name)):
                    files.append(os.path.join(common_licenses, name))
    return list(dict.fromkeys(files))


def shipped_section(bill_path, component):
    """The section of THIRD-PARTY-NOTICES.txt in the package beside the bill (FILE for FILE.cdx.json) that
    carries component's own notices, from its heading "======== NAME VERSION: ..." to the next; for a .deb,
    its whole copyright file, which declares the start files its programs hold; "" when the package or the
    section is not there."""
    package, data = bill_path[:-len(".cdx.json")], b""
    wanted = "/THIRD-PARTY-NOTICES.txt"
    if package.endswith(".deb") and os.path.isfile(package):
        tree = subprocess.run(["dpkg-deb", "--fsys-tarfile", package], capture_output=True, check=True).stdout
        with tarfile.open(fileobj=io.BytesIO(tree)) as archive:
            data = b"".join(archive.extractfile(member).read() for member in archive.getmembers()
                            if re.fullmatch(r"\./usr/share/doc/[^/]+/copyright", member.name))
        return data.decode("utf-8", errors="replace")
    if package.endswith(".tar.gz") and os.path.isfile(package):
        with tarfile.open(package) as archive:
            data = b"".join(archive.extractfile(member).read() for member in archive.getmembers()
                            if member.name.endswith(wanted))
    elif package.endswith(".zip") and os.path.isfile(package):
        with zipfile.ZipFile(package) as archive:
            data = b"".join(archive.read(name) for name in archive.namelist() if name.endswith(wanted))
    heading = f"======== {component['name']} {component.get('version', '')}:"
    text = data.decode("utf-8-sig", errors="replace").replace("\r\n", "\n")
    sections = re.split(r"(?m)^(?========= )", text)
    return "".join(section for section in sections if section.startswith(heading))


def paragraphs(text):
    """The stretches of a text that licensecheck reads one by one: each paragraph of a machine-readable
    Debian copyright file, unfolded (its " ." lines made blank), else the whole text."""
    if not text.startswith("Format:"):
        return [text]
    return [re.sub(r"(?m)^ \.?", "", part) for part in re.split(r"\n[ \t]*\n", text) if part.strip()]


def licensecheck(texts):
    """The licence and exception names, SPDX's where it has them, that licensecheck finds in any of texts."""
    with tempfile.TemporaryDirectory() as folder:
        for number, text in enumerate(texts):
            with open(os.path.join(folder, f"{number:05}"), "w", encoding="utf-8") as out:
                out.write(text)
        run = subprocess.run(["licensecheck", "--machine", "--lines=0", "--shortname-scheme=spdx",
                              "--check=.", "--recursive", folder], capture_output=True, text=True, check=True)
    names = set()
    for line in run.stdout.splitlines():
        names.update(_ID.findall(line.split("\t", 1)[1].replace("_AND_", " ")))
    return names - {"and", "or", "with", "exception", "UNKNOWN"}


def _words(text):
    return " ".join(re.findall(r"[a-z0-9]+", text.lower()))


def borne_out(spdx_id, found, texts, top):
    """Whether licensecheck found spdx_id, or found it without the -only or -or-later that the full text of
    a GNU licence does not say, or LICENSES/ holds its text and that stands in texts."""
    if spdx_id in found or re.sub(r"(\.0)?(-only|-or-later)$", "", spdx_id) in found:
        return True
    for name in (spdx_id, "LicenseRef-" + spdx_id):
        path = os.path.join(top, "LICENSES", name + ".txt")
        if os.path.isfile(path):
            with open(path, encoding="utf-8") as f:
                wanted = _words(f.read())
            return bool(wanted) and any(wanted in _words(text) for text in texts)
    return False


def check_bill(path, folders, out):
    """Prints one line per id of the bill at path that its component's notice texts do not bear out;
    returns how many they do not. folders: doc, common_licenses, top."""
    with open(path, encoding="utf-8") as f:
        bom = json.load(f)
    faults = 0
    for component in [bom.get("metadata", {}).get("component"), *bom.get("components", [])]:
        ids = [i for entry in (component or {}).get("licenses", [])
               for i in spdx_ids(entry.get("expression") or entry.get("license", {}).get("id") or "")]
        if not ids or ids == ["NOASSERTION"]:
            continue
        files = notice_files(component, *folders)
        texts = []
        for file in files:
            with open(file, encoding="utf-8", errors="replace") as f:
                texts.append(f.read())
        texts.append(shipped_section(path, component))
        found = licensecheck([part for text in texts for part in paragraphs(text)])
        for spdx_id in ids:
            if not borne_out(spdx_id, found, texts, folders[2]):
                faults += 1
                print(f"{path}: {component['name']}: {spdx_id} is not borne out by its notice texts "
                      f"({', '.join(files)}); licensecheck finds {' '.join(sorted(found)) or 'none'}",
                      file=out)
    return faults


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--doc", default="/usr/share/doc", help="where PACKAGE/copyright is")
    parser.add_argument("--common-licenses", default="/usr/share/common-licenses")
    parser.add_argument("--top", default=os.getcwd(), help="the project's folder, with LICENSE and LICENSES/")
    parser.add_argument("bills", nargs="+")
    args = parser.parse_args(argv)
    faults = 0
    for bill in args.bills:
        found = check_bill(bill, (args.doc, args.common_licenses, args.top), sys.stderr)
        faults += found
        if not found:
            print(f"{bill}: every licence id is borne out by its notice texts")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
