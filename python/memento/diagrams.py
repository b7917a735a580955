"""Draws the guide's diagrams (tools/render-diagrams.sh): each Mermaid block of a page in doc/ into its SVG
picture in doc/diagrams/ (memento.shipped_page.picture names it), with the pinned mermaid-cli.

    python3 -m memento.diagrams pinned
    python3 -m memento.diagrams render TOP --node-modules DIR --chromium PROGRAM [--compare]

`pinned` prints the npm packages to install, NAME@VERSION one a line. `render` draws every picture with the
mermaid-cli in DIR (node_modules) through the Chromium PROGRAM and writes doc/diagrams anew, removing
pictures of blocks that are gone; with --compare it writes nothing and fails unless what it draws is byte
for byte what is there. Each picture's first line is its stamp, which doc.diagrams checks:

    <!-- doc/memento.md, diagram 1: Mermaid source sha256 HEX, @mermaid-js/mermaid-cli 11.12.0, mermaid 11.12.0 -->
"""

import argparse
import hashlib
import json
import os
import subprocess
import sys
import tempfile

from memento.shipped_page import is_diagram, parser, picture

# The renderer, from the npm registry at these versions (mermaid-cli accepts any mermaid 11, so mermaid is
# pinned too; puppeteer drives the browser). No picture is drawn at build or test time.
PINNED = ("@mermaid-js/mermaid-cli@11.12.0", "mermaid@11.12.0", "puppeteer@23.11.1")
# The versions a picture records: those that decide what it shows.
STAMPED = ", ".join(" ".join(package.rsplit("@", 1)) for package in PINNED[:2])
# A fixed seed for the shapes Mermaid draws with random strokes, and ids counted, not random, so that the
# same block gives the same bytes each time.
CONFIG = {"handDrawnSeed": 1, "deterministicIds": True}
FOLDER = "doc/diagrams"


def stamp(page, n, block):
    """The first line of the picture of `block`, the n-th Mermaid block of `page`."""
    sha = hashlib.sha256(block.encode("utf-8")).hexdigest()
    return f"<!-- {page}, diagram {n}: Mermaid source sha256 {sha}, {STAMPED} -->\n"


def _read(top, path):
    with open(os.path.join(top, path), encoding="utf-8", newline="") as f:
        return f.read()


def blocks(text):
    """The text of each Mermaid block of the Markdown `text`, in order."""
    return [token.content for token in parser().parse(text) if is_diagram(token)]


def expected(top):
    """Each picture that the Markdown pages directly in doc/ ask for, as {path: (page, n, block)}."""
    pages = sorted(f"doc/{name}" for name in os.listdir(os.path.join(top, "doc"))
                   if name.endswith(".md") and os.path.isfile(os.path.join(top, "doc", name)))
    return {picture(page, n): (page, n, block) for page in pages
            for n, block in enumerate(blocks(_read(top, page)), 1)}


def present(top):
    """The files in doc/diagrams, as paths relative to top."""
    folder = os.path.join(top, FOLDER)
    return sorted(f"{FOLDER}/{name}" for name in os.listdir(folder)) if os.path.isdir(folder) else []


def render(top, node_modules, chromium, compare):
    """Draws every picture; writes doc/diagrams anew, or with `compare` returns what differs."""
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
    drawn = {}
    with tempfile.TemporaryDirectory() as work:
        # As root, Chromium runs only without its sandbox.
        with open(os.path.join(work, "puppeteer.json"), "w", encoding="utf-8") as f:
            json.dump({"executablePath": chromium, "args": ["--no-sandbox"] if os.geteuid() == 0 else []}, f)
        with open(os.path.join(work, "mermaid.json"), "w", encoding="utf-8") as f:
            json.dump(CONFIG, f)
        for index, (path, (page, n, block)) in enumerate(sorted(expected(top).items())):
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
            drawn[path] = stamp(page, n, block) + _read(work, svg).rstrip("\n") + "\n"
    there = present(top)
    if compare:
        return ([f"{path}: not drawn from any page" for path in there if path not in drawn]
                + [f"{path}: {'missing' if path not in there else 'differs from what its block draws'}"
                   for path, svg in sorted(drawn.items()) if path not in there or _read(top, path) != svg])
    os.makedirs(os.path.join(top, FOLDER), exist_ok=True)
    for path in there:
        if path not in drawn:
            os.remove(os.path.join(top, path))
    for path, svg in drawn.items():
        with open(os.path.join(top, path), "w", encoding="utf-8", newline="") as f:
            f.write(svg)
    print(f"memento.diagrams: drew {len(drawn)} pictures into {FOLDER}")
    return []


def main(argv=None):
    arguments = argparse.ArgumentParser(prog="memento.diagrams")
    commands = arguments.add_subparsers(dest="command", required=True)
    commands.add_parser("pinned")
    draw = commands.add_parser("render")
    draw.add_argument("top")
    draw.add_argument("--node-modules", required=True)
    draw.add_argument("--chromium", required=True)
    draw.add_argument("--compare", action="store_true")
    args = arguments.parse_args(argv)
    if args.command == "pinned":
        print("\n".join(PINNED))
        return 0
    errors = render(args.top, args.node_modules, args.chromium, args.compare)
    if errors:
        print("The pictures drawn again differ from those in the sources:", *errors, sep="\n  ", file=sys.stderr)
        return 1
    if args.compare:
        print(f"every picture in {FOLDER} is byte for byte what its block draws")
    return 0


if __name__ == "__main__":
    sys.exit(main())
