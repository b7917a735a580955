"""Writes a document as a package ships it: a Markdown page with its links led to the files as installed,
a page of the guide as an HTML page, or any document as Windows text.

    python3 -m memento.shipped_page --page PAGE --shipped SOURCE=INSTALLED[,...] [--html] INPUT OUTPUT
    python3 -m memento.shipped_page --windows INPUT OUTPUT

PAGE is the page's path in the sources, relative to their top; each SOURCE=INSTALLED pair names a file the
package holds, by its path in the sources and its path in the package's documents folder, the page itself
among them. The page is read as Markdown (memento.docs.parser), and only its inline links and images are
touched, those whose destination is a relative path: one to a file the package holds is made to lead to
that file as installed (LICENSE becomes the .deb's copyright, a compressed page gains its .gz), its #part
kept; one to a file it does not hold (a source file, CONTRIBUTING.md) becomes its text alone. A link to a
part of the same page, an address with a scheme, a path from the root, a reference link, an autolink, and
whatever lies in code, are left as they are. Every other byte is copied as it stands.

With --html the page's own pair names its HTML file (doc/memento.md=memento.html), and every picture of
its diagrams must be among the pairs (doc/diagrams/memento-1.svg=diagrams/memento-1.svg). Its links are led
to the files as installed as above, so that a link to another page of the guide leads to its HTML file, and
one to a compressed file (.gz), which a browser would not show, is its text alone; the Markdown is then
written as HTML by the same parser, every heading given the anchor the pages' links use (memento.docs.slug),
and each Mermaid block replaced by an image of its picture (memento.diagrams) that links to the picture
itself, whose text alternative is the heading above it and the short paragraph that leads into it. The
page is UTF-8, in the language its name says (NAME.zh-CN.md is zh-CN, any other en), with a small
stylesheet of its own: no file outside the package, and every link relative.

With --windows every line ends in CR LF, which Notepad before Windows 10 needs to break the lines at all,
whatever line ends (LF or CR LF) the input came with. A file that holds any byte outside ASCII begins with
UTF-8's byte order mark, by which every Notepad reads it as UTF-8 (without the mark, Notepad guesses the
encoding and may take the Chinese text for the system's code page); one that begins with the mark already
is not given a second. A file of ASCII alone gets no mark: it reads the same in any encoding Notepad may
guess.
"""

import argparse
import html
import os
import posixpath
import re
import sys

from markdown_it.rules_inline import image, link

from memento import diagrams, docs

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
        if target.startswith("#") or docs.ADDRESS.match(target):
            continue
        path, hash_mark, anchor = target.partition("#")
        source = posixpath.relpath(posixpath.normpath(posixpath.join(page_dir, path)), "/sources")
        out.append(text[copied:begin])
        if source in shipped:
            installed = posixpath.relpath(posixpath.join("/installed", shipped[source]), installed_page_dir)
            out.append(f"{text[begin:destination_begin]}{installed}{hash_mark}{anchor}"
                       f"{text[destination_end:end]}")
        else:
            out.append(text[begin + 1:label_end])
        copied = end
    out.append(text[copied:])
    return "".join(out)


_LANGUAGE = re.compile(r"\.([a-z]{2}-[A-Z]{2})\.md$")
STYLE = """\
body { margin: 0 auto; max-width: 52em; padding: 1em 1.5em; font-family: sans-serif; line-height: 1.5;
  color: #1f2328; background: #fff; }
h1, h2, h3 { line-height: 1.25; margin-top: 1.5em; }
h2 { border-bottom: 1px solid #d0d7de; padding-bottom: 0.2em; }
code, pre { font-family: Consolas, "DejaVu Sans Mono", "Liberation Mono", monospace; font-size: 0.9em;
  background: #f3f4f6; }
code { padding: 0.1em 0.3em; border-radius: 3px; }
pre { padding: 0.8em 1em; overflow-x: auto; line-height: 1.4; border-radius: 4px; }
pre code { padding: 0; font-size: 1em; background: none; }
table { border-collapse: collapse; }
th, td { border: 1px solid #d0d7de; padding: 0.3em 0.6em; vertical-align: top; }
blockquote { margin-left: 0; padding-left: 1em; border-left: 4px solid #d0d7de; color: #57606a; }
figure.diagram { margin: 1em 0; }
figure.diagram img { display: block; max-width: 100%; height: auto; }
"""


def language(page):
    """The language the page at path `page` is written in, as HTML's lang names it."""
    found = _LANGUAGE.search(page)
    return found.group(1) if found else "en"


def _plain(inline):
    """The text of an inline token as a reader sees it, every break a blank."""
    parts = []
    for child in inline.children or ():
        if child.type in ("text", "code_inline"):
            parts.append(child.content)
        elif child.type in ("softbreak", "hardbreak"):
            parts.append(" ")
    return "".join(parts).strip()


def _alt(tokens, at, heading, colon):
    """The text alternative of the diagram whose fence is tokens[at]: the heading above it, and the
    paragraph just before it if that is one short line that leads into it (ends with a colon), joined by
    `colon`."""
    if at >= 3 and tokens[at - 1].type == "paragraph_close" and tokens[at - 3].type == "paragraph_open":
        lead = _plain(tokens[at - 2])
        if len(lead) <= 80 and lead.endswith((":", "：")):
            lead = lead.rstrip(":：").strip()
            return f"{heading}{colon}{lead}" if heading else lead
    return heading


def html_text(text, page, shipped):
    """The HTML page of `text`, the Markdown page `page`; `shipped` maps each file's path in the sources
    to its path as installed, the page's HTML file and its pictures among them. Raises KeyError if a
    picture the page needs is not among them."""
    # A compressed document (the .deb's README.md.gz) a browser downloads rather than shows: a link to it
    # is its text alone, as one to a file the package lacks.
    text = shipped_text(text, page, {source: installed for source, installed in shipped.items()
                                     if not installed.endswith(".gz")})
    installed_dir = posixpath.dirname(shipped[page])
    md = docs.parser()
    tokens = md.parse(text)
    seen, heading, title, n = {}, "", None, 0
    colon = "：" if language(page).startswith("zh") else ": "
    for at, token in enumerate(tokens):
        if token.type == "heading_open":
            inline = tokens[at + 1]
            token.attrSet("id", docs.slug(docs.words(inline), seen))
            heading = _plain(inline)
            if title is None and token.tag == "h1":
                title = heading
        elif token.type == "fence" and token.info.split()[:1] == ["mermaid"]:
            n += 1
            svg = diagrams.picture(page, n)
            source = posixpath.relpath(posixpath.join("/", shipped[svg]), posixpath.join("/", installed_dir))
            token.meta["picture"] = (source, _alt(tokens, at, heading, colon))
    fence = md.renderer.rules["fence"]

    def picture_or_code(_renderer, tokens, idx, options, env):
        found = tokens[idx].meta.get("picture")
        if not found:
            return fence(tokens, idx, options, env)
        source, alt = found
        # The picture links to itself, which a browser shows at its full size when it is wider than the page.
        return (f'<figure class="diagram"><a href="{html.escape(source)}"><img src="{html.escape(source)}" '
                f'alt="{html.escape(alt)}"></a></figure>\n')

    md.add_render_rule("fence", picture_or_code)
    body = md.renderer.render(tokens, md.options, {})
    return ("<!DOCTYPE html>\n"
            f'<html lang="{language(page)}">\n<head>\n<meta charset="utf-8">\n'
            '<meta name="viewport" content="width=device-width, initial-scale=1">\n'
            f"<title>{html.escape(title or posixpath.basename(page))}</title>\n"
            f"<style>\n{STYLE}</style>\n</head>\n<body>\n{body}</body>\n</html>\n")


BOM = b"\xef\xbb\xbf"


def windows_text(data):
    """The bytes `data`, UTF-8 text, as Windows text."""
    data = data.replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")
    if not data.isascii() and not data.startswith(BOM):
        data = BOM + data
    return data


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
    parser.add_argument("--page")
    parser.add_argument("--shipped", type=pairs)
    parser.add_argument("--html", action="store_true")
    parser.add_argument("--windows", action="store_true")
    parser.add_argument("input")
    parser.add_argument("output")
    args = parser.parse_args(argv)
    if not args.windows and args.page not in (args.shipped or {}):
        parser.error(f"{args.page} is not among the shipped files (--page and --shipped)")
    # The input's bytes as they are: no line end translated, a byte that is not UTF-8 kept.
    with open(args.input, "rb") as f:
        data = f.read()
    if args.windows:
        data = windows_text(data)
    else:
        write = html_text if args.html else shipped_text
        try:
            data = write(data.decode("utf-8", "surrogateescape"), args.page, args.shipped)
        except KeyError as error:
            sys.exit(f"{args.input}: the picture {error} of a diagram is not among the shipped files")
        except ValueError as error:
            sys.exit(f"{args.input}: {error}")
        data = data.encode("utf-8", "surrogateescape")
    # Its folder made as need be (a Makefile build, as Debian's, does not make an output's folder).
    os.makedirs(os.path.dirname(os.path.abspath(args.output)), exist_ok=True)
    with open(args.output, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
