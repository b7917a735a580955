"""doc.diagrams: every picture in doc/diagrams is that of a Mermaid block of a page in doc/ as the block is
now, drawn by the pinned renderer, as its first line (memento.diagrams.stamp) records; no browser runs.

    python3 doc/tests/stamps.py TOP
"""

import os
import re
import sys

from memento import diagrams

_STAMP = re.compile(r"^<!-- (?P<page>[^,]+), diagram (?P<n>[0-9]+): Mermaid source sha256 (?P<sha>[0-9a-f]{64}), "
                    r"(?P<versions>[^>]*) -->\n")


def check(top):
    """What is wrong with doc/diagrams against the pages' blocks, as a list of lines."""
    wanted = diagrams.expected(top)
    present = diagrams.present(top)
    errors = [f"{path}: pictures no Mermaid block of a page in doc/" for path in present if path not in wanted]
    for path, (page, n, block) in wanted.items():
        if path not in present:
            errors.append(f"{path}: missing, the picture of {page}'s diagram {n}")
            continue
        with open(os.path.join(top, path), encoding="utf-8", newline="") as f:
            first = f.readline()
        if first != diagrams.stamp(page, n, block):
            found = _STAMP.match(first)
            why = ("its first line is not the comment that names its source" if not found else
                   f"drawn by {found['versions']}, not {diagrams.STAMPED}" if found["versions"] != diagrams.STAMPED
                   else f"drawn from another block than {page}'s diagram {n} as it is now")
            errors.append(f"{path}: {why}")
    return errors


def main(argv):
    for stream in (sys.stdout, sys.stderr):
        stream.reconfigure(errors="backslashreplace")
    if len(argv) != 2:
        print("usage: stamps.py <top of the sources>", file=sys.stderr)
        return 2
    errors = check(argv[1])
    if errors:
        print("The guide's pictures are not those of its Mermaid blocks (tools/render-diagrams.sh draws them):",
              *errors, sep="\n  ", file=sys.stderr)
        return 1
    print(f"{len(diagrams.expected(argv[1]))} pictures in {diagrams.FOLDER}, each of its Mermaid block as it is now")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
