"""The licence table, packaging/licences.txt: what licence each Debian source package's linked code is
under. This module is its only reader.

A line is `SOURCE | SPDX expression | texts`: the licence of what the programs take from the source
package, and the texts its copyright file refers to instead of holding them, each the name of a file in
/usr/share/common-licenses (GPL-3) or a path from the table's folder (notices/cp-demangle.txt). A line
`SOURCE(MEMBER ...) | SPDX expression | texts` gives files of that source package that are under other
terms than the rest, with the texts that give those terms: each MEMBER names an archive member the linker
took (`cp-demangle.o` of `libstdc++.a(cp-demangle.o)`) or an object file it read (`crti.o`), by its file
name or a shell pattern of it (`*-mingw_pformat.o`). A component's licence is its package's expression
AND the expression of every such line one of whose members a program linked; its texts are theirs
together. SOURCE may be several source packages, with commas between them and no space, that the line
is true of alike (the compilers of several Debian releases or targets)."""

import fnmatch
import os
import re
import sys

NOASSERTION = "NOASSERTION"
_LINE = re.compile(r"^([a-z0-9][a-z0-9+.-]*(?:,[a-z0-9][a-z0-9+.-]*)*)(?:\(([^()|]+)\))? *\| *([^|]*[^ |]) *\|(.*)$")


class TableError(Exception):
    """A line of the licence table that is not in its form."""


class Table:
    """The rows of the licence table, in their order."""

    def __init__(self, path):
        self.path = str(path)
        self._own = {}
        self._members = []
        with open(path, encoding="utf-8") as table:
            for number, line in enumerate(table, 1):
                line = line.rstrip("\n")
                if not line.strip() or line.lstrip().startswith("#"):
                    continue
                match = _LINE.match(line)
                if not match:
                    raise TableError(f"{path}:{number}: a line is `source | SPDX expression | common licences` "
                                     f"or `source(member ...) | ...`: '{line}'")
                sources, members, expression, texts = match.groups()
                row = (expression, texts.split())
                for source in sources.split(","):
                    if members is None:
                        if source in self._own:
                            raise TableError(f"{path}:{number}: {source} has a line already")
                        self._own[source] = row
                    elif source not in self._own:
                        raise TableError(f"{path}:{number}: the members' line of {source} comes before its "
                                         "own line")
                    else:
                        self._members.append((source, members.split(), row))

    def lists(self, source):
        """Whether the table gives the source package a licence (NOASSERTION gives none)."""
        return source in self._own and self._own[source][0] != NOASSERTION

    def other_terms(self, source, linked=()):
        """The members' lines of source that apply to what the programs linked of it, given the file names of
        the archive members and object files they linked: for each, in the table's order, the linked names
        it matched (sorted) and its expression."""
        if not self.lists(source):
            return []
        applying = []
        for row_source, patterns, (expression, _) in self._members:
            matched = sorted(name for name in set(linked)
                             if any(fnmatch.fnmatchcase(name, pattern) for pattern in patterns))
            if row_source == source and matched:
                applying.append((matched, expression))
        return applying

    def _rows(self, source, linked):
        rows = [self._own[source]]
        for row_source, patterns, row in self._members:
            if row_source == source and any(fnmatch.fnmatchcase(name, pattern)
                                            for pattern in patterns for name in linked):
                rows.append(row)
        return rows

    def expression(self, source, linked=()):
        """The SPDX expression of what the programs took from source: its own line's AND each applying
        members' line's (other_terms), each term once; NOASSERTION when the table does not list it."""
        if not self.lists(source):
            return NOASSERTION
        parts = []
        for expression, _ in self._rows(source, linked):
            for part in [f"({expression})"] if " OR " in expression else expression.split(" AND "):
                if part not in parts:
                    parts.append(part)
        return " AND ".join(parts)

    def texts(self, source, linked=()):
        """The texts that the lines of source which apply refer to, each once, as the table names them:
        a name in /usr/share/common-licenses, or a path from the table's folder (notice_path)."""
        if source not in self._own:
            return []
        return list(dict.fromkeys(text for _, texts in self._rows(source, linked) for text in texts))

    def notice_path(self, text):
        """The file that a text the table names by a path from its folder is, or None for a name in
        /usr/share/common-licenses."""
        return os.path.join(os.path.dirname(self.path), text) if "/" in text else None


def write_unlisted(path, words):
    """Writes to path (making its folder) the words on each source package that the table lacks, for
    tools/check-licence-table.sh to refuse a release with; empty when there are none. When there are, the
    build is warned with the same words."""
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="") as out:
        out.write("".join(words))
    if words:
        print("warning: " + "".join(words) + "A release (tools/release.sh) refuses this build until the "
              "table lists it.", file=sys.stderr)
