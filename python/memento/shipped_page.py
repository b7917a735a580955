"""Writes a Markdown page as a package ships it, its links rewritten so that none leads nowhere.

    python3 -m memento.shipped_page --page PAGE --shipped SOURCE=INSTALLED[,SOURCE=INSTALLED...] INPUT OUTPUT

PAGE is the page's path in the sources, relative to their top; each SOURCE=INSTALLED pair names a file the
package holds, by its path in the sources and its path in the package's documents folder, the page itself
among them. The page is read as Markdown (memento.docs.parser), and only its inline links and images are
touched, those whose destination is a relative path: one to a file the package holds is made to lead to
that file as installed (LICENSE becomes the .deb's copyright, a compressed page gains its .gz), its #part
kept; one to a file it does not hold (a source file, CONTRIBUTING.md) becomes its text alone. A link to a
part of the same page, an address with a scheme, a path from the root, a reference link, an autolink, and
whatever lies in code, are left as they are. Every other byte is copied as it stands.
"""

import argparse
import os
import posixpath
import re
import sys

from markdown_it.rules_inline import image, link

from memento import docs

_SCHEME = re.compile(r"^[A-Za-z][A-Za-z0-9+.-]*:")


def _recorded(rule, bracket):
    """The inline rule `rule` (the parser's own, for links or images), made to record in the first token it
    pushes, as meta["link"], where in the inline text the link it parsed lies: where its label's `[` is
    (`bracket` characters after where the rule begins) and its `]`, where its destination begins and
    ends (inside any angle brackets), and where the link ends. A reference link records no destination."""

    def recording(state, silent):
        start, count = state.pos, len(state.tokens)
        if not rule(state, silent):
            return False
        if silent:
            return True
        end = state.pos
        label_end = state.md.helpers.parseLinkLabel(state, start + bracket, True)
        destination = None
        at = label_end + 1
        if label_end >= 0 and state.src.startswith("(", at):
            at += 1
            while state.src[at] in " \t\n":
                at += 1
            parsed = state.md.helpers.parseLinkDestination(state.src, at, state.posMax)
            if parsed.ok:
                angled = state.src.startswith("<", at)
                destination = (at + angled, parsed.pos - angled)
        if destination:
            state.tokens[count].meta["link"] = (start + bracket, label_end) + destination + (end,)
        return True

    return recording


def _parser():
    """The pages' Markdown, its links recorded where they lie."""
    md = docs.parser()
    md.inline.ruler.at("link", _recorded(link, 0))
    md.inline.ruler.at("image", _recorded(image, 1))
    return md


def links(text):
    """Each inline link and image of the Markdown `text` that has its destination in parentheses, in order,
    as where in `text` its label's `[` is and its `]`, where its destination begins and ends (inside any
    angle brackets), and where the link ends."""
    starts = [0] + [m.end() for m in re.finditer("\n", text)]
    found = []
    cursor = 0  # where the inline text read last ends in `text`: the next one lies after it
    for block in _parser().parse(text):
        if block.type != "inline" or not block.children:
            continue
        # The inline text is the block's lines less what marks the block (indentation, a list's or a
        # quote's marker, a table's pipes, a CR) and is found in them character by character, each one the
        # next like it: none of those marks is a bracket or a parenthesis, so a link's are its own.
        at = max(cursor, starts[block.map[0]])
        where = []
        for ch in block.content:
            at = text.find(ch, at)
            if at < 0:
                raise ValueError(f"line {block.map[0] + 1}: cannot find its text {block.content!r}")
            where.append(at)
            at += 1
        cursor = at
        for token in block.children:
            if "link" in token.meta:
                # A start is where its character is; an end is one past the character before it.
                begin, label_end, destination_begin, destination_end, end = token.meta["link"]
                found.append((where[begin], where[label_end], where[destination_begin],
                              where[destination_end - 1] + 1, where[end - 1] + 1))
    return found


def shipped_text(text, page, shipped):
    """`text`, the page `page` (its path in the sources), as the package ships it; `shipped` maps each
    file's path in the sources to its path as installed. Raises KeyError if `page` is not among them."""
    page_dir = posixpath.dirname(posixpath.join("/sources", page))
    installed_page_dir = posixpath.dirname(posixpath.join("/installed", shipped[page]))
    out = []
    copied = 0
    for begin, label_end, destination_begin, destination_end, end in links(text):
        target = text[destination_begin:destination_end]
        # A part of this page, an address with a scheme, a path from the root: left as it is.
        if target.startswith(("#", "/")) or _SCHEME.match(target):
            continue
        path, hash_mark, anchor = target.partition("#")
        source = posixpath.relpath(posixpath.normpath(posixpath.join(page_dir, path)), "/sources")
        out.append(text[copied:begin])
        if source in shipped:
            installed = posixpath.relpath(posixpath.join("/installed", shipped[source]), installed_page_dir)
            out.append(text[begin:destination_begin] + installed + hash_mark + anchor + text[destination_end:end])
        else:
            out.append(text[begin + 1:label_end])
        copied = end
    out.append(text[copied:])
    return "".join(out)


def pairs(value):
    """SOURCE=INSTALLED,... as a dict."""
    shipped = {}
    for pair in value.split(","):
        source, equals, installed = pair.partition("=")
        if not equals or not source or not installed:
            raise argparse.ArgumentTypeError(f"{pair!r} is not SOURCE=INSTALLED")
        shipped[source] = installed
    return shipped


def main(argv=None):
    parser = argparse.ArgumentParser(prog="memento.shipped_page")
    parser.add_argument("--page", required=True)
    parser.add_argument("--shipped", required=True, type=pairs)
    parser.add_argument("input")
    parser.add_argument("output")
    args = parser.parse_args(argv)
    if args.page not in args.shipped:
        sys.exit(f"{args.page} is not among the shipped files: {','.join(args.shipped)}")
    # The page's bytes as they are: no line end translated, a byte that is not UTF-8 kept.
    with open(args.input, encoding="utf-8", errors="surrogateescape", newline="") as f:
        text = f.read()
    try:
        shipped = shipped_text(text, args.page, args.shipped)
    except ValueError as error:
        sys.exit(f"{args.input}: {error}")
    # Its folder made as need be (a Makefile build, as Debian's, does not make an output's folder).
    os.makedirs(os.path.dirname(os.path.abspath(args.output)), exist_ok=True)
    with open(args.output, "w", encoding="utf-8", errors="surrogateescape", newline="") as f:
        f.write(shipped)


if __name__ == "__main__":
    main()
