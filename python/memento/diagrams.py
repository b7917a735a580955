"""The guide's diagrams as SVG pictures: each Mermaid block of a page in doc/ rendered to one file in
doc/diagrams/, and a check, with no browser, that every such file is the picture of its block as it is now.

    python3 -m memento.diagrams names TOP PAGE...
    python3 -m memento.diagrams check TOP
    python3 -m memento.diagrams pinned
    python3 -m memento.diagrams render TOP --node-modules DIR --chromium PROGRAM [--compare]

Pages: every Markdown page directly in doc/ (the guide in each language, and any page added beside it). The
n-th Mermaid block of doc/NAME.md (from 1) is pictured by doc/diagrams/NAME-n.svg. Each picture's first
line is a comment that names its page and block, the sha256 of the block's text and the versions of the
renderer that drew it:

    <!-- doc/memento.md, diagram 1: Mermaid source sha256 HEX, @mermaid-js/mermaid-cli 11.12.0, mermaid 11.12.0 -->

`names` prints, one a line, the pictures of the given pages (paths relative to TOP). `check` passes when
doc/diagrams holds exactly the pictures of the pages' blocks, each stamped with its block's sha256 and the
pinned versions. `pinned` prints the npm packages to install, NAME@VERSION one a line. `render` draws every
picture again with the pinned mermaid-cli in DIR (node_modules) through the Chromium PROGRAM and writes
doc/diagrams anew, removing pictures of blocks that are gone; with --compare it writes nothing and fails
unless what it draws is byte for byte what is there.
"""

import argparse
import hashlib
import json
import os
import re
import subprocess
import sys
import tempfile

from memento import docs

# The renderer, installed from the npm registry at these versions (mermaid-cli accepts any mermaid 11, so
# mermaid is pinned too; puppeteer drives the browser). No picture is drawn at build or test time.
PINNED = ("@mermaid-js/mermaid-cli@11.12.0", "mermaid@11.12.0", "puppeteer@23.11.1")
# The versions a picture records: those that decide what it shows.
STAMPED = PINNED[:2]
# Mermaid's settings: a fixed seed for the shapes it draws with random strokes, and ids counted, not
# random, so that the same block gives the same bytes each time.
CONFIG = {"handDrawnSeed": 1, "deterministicIds": True}
FOLDER = "doc/diagrams"
_STAMP = re.compile(r"^<!-- (?P<page>[^,]+), diagram (?P<n>[0-9]+): Mermaid source sha256 (?P<sha>[0-9a-f]{64}), "
                    r"(?P<versions>[^>]*) -->\n")


def pages(top):
    """The Markdown pages directly in doc/, as paths relative to top, in name order."""
    folder = os.path.join(top, "doc")
    return sorted(f"doc/{name}" for name in os.listdir(folder)
                  if name.endswith(".md") and os.path.isfile(os.path.join(folder, name)))


def blocks(text):
    """The text of each Mermaid block of the Markdown `text`, in order."""
    return [token.content for token in docs.parser().parse(text)
            if token.type == "fence" and token.info.split()[:1] == ["mermaid"]]


def picture(page, n):
    """The path, relative to the top, of the picture of the n-th Mermaid block (from 1) of page."""
    name = os.path.basename(page)
    return f"{FOLDER}/{name[:-3] if name.endswith('.md') else name}-{n}.svg"


def _versions(packages):
    """NAME@VERSION,... as "NAME VERSION, ..." (a scoped name begins with an @ of its own)."""
    return ", ".join(" ".join(package.rsplit("@", 1)) for package in packages)


def stamp(page, n, block):
    """The first line of the picture of block, the n-th Mermaid block of page."""
    sha = hashlib.sha256(block.encode("utf-8")).hexdigest()
    return f"<!-- {page}, diagram {n}: Mermaid source sha256 {sha}, {_versions(STAMPED)} -->\n"


def _read(top, path):
    with open(os.path.join(top, path), encoding="utf-8", newline="") as f:
        return f.read()


def expected(top):
    """Each picture the pages ask for, as {path: (page, n, block)}."""
    wanted = {}
    for page in pages(top):
        for n, block in enumerate(blocks(_read(top, page)), 1):
            wanted[picture(page, n)] = (page, n, block)
    return wanted


def check(top):
    """What is wrong with doc/diagrams against the pages' blocks, as a list of lines."""
    wanted = expected(top)
    folder = os.path.join(top, FOLDER)
    present = sorted(f"{FOLDER}/{name}" for name in os.listdir(folder)) if os.path.isdir(folder) else []
    errors = [f"{path}: pictures no Mermaid block of a page in doc/" for path in present if path not in wanted]
    for path, (page, n, block) in wanted.items():
        if path not in present:
            errors.append(f"{path}: missing, the picture of {page}'s diagram {n}")
            continue
        with open(os.path.join(top, path), encoding="utf-8", newline="") as f:
            first = f.readline()
        if first != stamp(page, n, block):
            found = _STAMP.match(first)
            why = ("its first line is not the comment that names its source" if not found else
                   f"drawn by {found['versions']}, not {_versions(STAMPED)}" if found["versions"] != _versions(STAMPED)
                   else f"drawn from another block than {page}'s diagram {n} as it is now")
            errors.append(f"{path}: {why}")
    return errors


def _installed(node_modules):
    """The versions installed in node_modules of the pinned packages; exits if one is not the pinned one."""
    for package in PINNED:
        name, version = package.rsplit("@", 1)
        try:
            with open(os.path.join(node_modules, name, "package.json"), encoding="utf-8") as f:
                found = json.load(f)["version"]
        except (OSError, ValueError, KeyError):
            found = None
        if found != version:
            sys.exit(f"memento.diagrams: {node_modules} holds {name} {found or 'not at all'}, not {version}; "
                     "install the pinned versions (tools/render-diagrams.sh --install)")


def render(top, node_modules, chromium, compare):
    """Draws every picture; writes doc/diagrams anew, or with compare only tells what differs. Returns the
    lines of what differs (empty when writing)."""
    _installed(node_modules)
    wanted = expected(top)
    drawn = {}
    with tempfile.TemporaryDirectory() as work:
        # As root, Chromium runs only without its sandbox.
        args = ["--no-sandbox"] if os.geteuid() == 0 else []
        with open(os.path.join(work, "puppeteer.json"), "w", encoding="utf-8") as f:
            json.dump({"executablePath": chromium, "args": args}, f)
        with open(os.path.join(work, "mermaid.json"), "w", encoding="utf-8") as f:
            json.dump(CONFIG, f)
        for index, (path, (page, n, block)) in enumerate(sorted(wanted.items())):
            source, svg = os.path.join(work, f"{index}.mmd"), os.path.join(work, f"{index}.svg")
            with open(source, "w", encoding="utf-8") as f:
                f.write(block)
            run = subprocess.run(
                ["node", os.path.join(node_modules, "@mermaid-js/mermaid-cli/src/cli.js"), "--quiet",
                 "--puppeteerConfigFile", os.path.join(work, "puppeteer.json"),
                 "--configFile", os.path.join(work, "mermaid.json"), "--input", source, "--output", svg],
                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, check=False)
            if run.returncode != 0 or not os.path.isfile(svg):
                sys.exit(f"memento.diagrams: mermaid-cli could not draw {page}'s diagram {n}:\n"
                         + run.stdout.decode("utf-8", "replace"))
            with open(svg, encoding="utf-8", newline="") as f:
                drawn[path] = stamp(page, n, block) + f.read().rstrip("\n") + "\n"
    folder = os.path.join(top, FOLDER)
    present = set(f"{FOLDER}/{name}" for name in os.listdir(folder)) if os.path.isdir(folder) else set()
    if compare:
        differ = [f"{path}: not drawn from any page" for path in sorted(present - set(drawn))]
        for path, svg in sorted(drawn.items()):
            if path not in present:
                differ.append(f"{path}: missing")
            elif _read(top, path) != svg:
                differ.append(f"{path}: differs from what its block draws")
        return differ
    os.makedirs(folder, exist_ok=True)
    for path in sorted(present - set(drawn)):
        os.remove(os.path.join(top, path))
    for path, svg in drawn.items():
        with open(os.path.join(top, path), "w", encoding="utf-8", newline="") as f:
            f.write(svg)
    print(f"memento.diagrams: drew {len(drawn)} pictures into {FOLDER}")
    return []


def main(argv=None):
    for stream in (sys.stdout, sys.stderr):
        stream.reconfigure(errors="backslashreplace")
    parser = argparse.ArgumentParser(prog="memento.diagrams")
    commands = parser.add_subparsers(dest="command", required=True)
    names = commands.add_parser("names")
    names.add_argument("top")
    names.add_argument("pages", nargs="+")
    commands.add_parser("check").add_argument("top")
    commands.add_parser("pinned")
    draw = commands.add_parser("render")
    draw.add_argument("top")
    draw.add_argument("--node-modules", required=True)
    draw.add_argument("--chromium", required=True)
    draw.add_argument("--compare", action="store_true")
    args = parser.parse_args(argv)
    if args.command == "names":
        for page in args.pages:
            for n in range(1, len(blocks(_read(args.top, page))) + 1):
                print(picture(page, n))
        return 0
    if args.command == "pinned":
        print("\n".join(PINNED))
        return 0
    if args.command == "check":
        errors = check(args.top)
        what = "The guide's pictures are not those of its Mermaid blocks (tools/render-diagrams.sh draws them):"
    else:
        errors = render(args.top, args.node_modules, args.chromium, args.compare)
        what = "The pictures drawn again differ from those in the sources (tools/render-diagrams.sh draws them):"
    if errors:
        print(what, file=sys.stderr)
        for error in errors:
            print(f"  {error}", file=sys.stderr)
        return 1
    if args.command == "check":
        print(f"{len(expected(args.top))} pictures in {FOLDER}, each of its Mermaid block as it is now")
    elif args.compare:
        print(f"every picture in {FOLDER} is byte for byte what its block draws")
    return 0


if __name__ == "__main__":
    sys.exit(main())
