"""Writes a document as a package ships it: a Markdown page with its links led to the files as installed,
a guide page as HTML with the committed pictures in place of its Mermaid blocks, or any file as Windows text.

    python3 -m memento.shipped_page --page PAGE --shipped SOURCE=INSTALLED[,...] [--html] INPUT OUTPUT
    python3 -m memento.shipped_page --windows INPUT OUTPUT

Each SOURCE=INSTALLED pair names a file the package holds, by its path in the sources and in the package's
documents folder, PAGE (the page's path in the sources) among them. A relative link to a file the package
holds leads to it as installed, its #part kept; one to a file it lacks (a source file, CONTRIBUTING.md)
becomes its text alone, so that no link dangles. With --html, PAGE's pair names its HTML file, a link to a
compressed file (which a browser downloads) is its text alone too, and the pictures (doc/diagrams/NAME-n.svg
for the n-th block of doc/NAME.md) must be among the pairs. With --windows every line ends in CR LF, and
text outside ASCII begins with the byte order mark by which every Notepad reads it as UTF-8.
"""

import argparse
import html
import os
import posixpath
import re
import unicodedata

from markdown_it import MarkdownIt

# A link's target that is no file beside the page: an address with a scheme (https:, mailto:) or a path
# from the root.
ADDRESS = re.compile(r"^([A-Za-z][A-Za-z0-9+.-]*:|/)")
# An inline link or image, [label](<destination> "title"), its [ not escaped; its label may hold one level
# of brackets.
_LINK = re.compile(r'(?<!\\)!?\[((?:[^\[\]]|\[[^\[\]]*\])*)\]\(\s*<?([^\s<>()]*)>?(?:\s+"[^"]*")?\s*\)')
# A code span, which ends within its paragraph.
_CODE_SPAN = re.compile(r"(?<!`)(`+)(?!`)(?:(?!\n[ \t]*\r?\n).)+?(?<!`)\1(?!`)", re.S)
_LINE_END = re.compile(r"\r\n?|\n")


def parser():
    """CommonMark with tables, as the pages are written for."""
    return MarkdownIt("commonmark").enable("table")


def slug(text, seen):
    """The anchor GitHub gives a heading whose text is `text`: lower case, every character but letters,
    digits, marks, '_', '-' and blanks left out, each blank a '-'; a repeat gets -1, -2, ... (`seen` counts
    the page's anchors so far)."""
    kept = "".join("-" if ch == " " else ch for ch in text.strip().lower()
                   if ch in " -_" or unicodedata.category(ch)[0] in "LNM")
    anchor = kept if kept not in seen else f"{kept}-{seen[kept]}"
    seen[kept] = seen.get(kept, 0) + 1
    seen.setdefault(anchor, 1)
    return anchor


def words(inline):
    """The text and code of an inline token, of which a heading's anchor is made."""
    return "".join(child.content for child in inline.children or () if child.type in ("text", "code_inline"))


def is_diagram(token):
    return token.type == "fence" and token.info.split()[:1] == ["mermaid"]


def picture(page, n):
    """The committed picture, relative to the top, of the n-th Mermaid block (from 1) of `page`."""
    return f"doc/diagrams/{posixpath.basename(page).removesuffix('.md')}-{n}.svg"


def shipped_text(text, page, shipped):
    """The Markdown `text` of `page` with its relative links led to the files as installed; `shipped` maps
    each file's path in the sources to its path as installed. Every other byte stays as it is."""
    md = parser()
    tokens = md.parse(text)
    hrefs = {child.attrGet("href") or child.attrGet("src") for token in tokens for child in token.children or ()
             if child.type in ("link_open", "image")}
    # Links are looked for outside code: code blocks, HTML blocks and code spans are blanked out.
    starts = [0] + [m.end() for m in _LINE_END.finditer(text)] + [len(text)]
    prose = list(text)
    for token in tokens:
        if token.type in ("fence", "code_block", "html_block"):
            prose[starts[token.map[0]]:starts[token.map[1]]] = " " * (starts[token.map[1]] - starts[token.map[0]])
    prose = _CODE_SPAN.sub(lambda m: re.sub(r"[^\r\n]", " ", m[0]), "".join(prose))
    here = posixpath.dirname(posixpath.join("/", page))
    installed_here = posixpath.dirname(posixpath.join("/", shipped[page]))
    out, copied = [], 0
    for link in _LINK.finditer(prose):
        target = link[2]
        if target.startswith("#") or ADDRESS.match(target) or md.normalizeLink(target) not in hrefs:
            continue
        path, hash_mark, part = target.partition("#")
        source = posixpath.normpath(posixpath.join(here, path)).lstrip("/")
        if source in shipped:
            installed = posixpath.relpath(posixpath.join("/", shipped[source]), installed_here)
            out += [text[copied:link.start(2)], installed + hash_mark + part]
            copied = link.end(2)
        else:
            out += [text[copied:link.start()], text[link.start(1):link.end(1)]]
            copied = link.end()
    return "".join(out) + text[copied:]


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


def _plain(inline):
    """The text of an inline token as a reader sees it, every break a blank."""
    return "".join(" " if child.type.endswith("break") else child.content for child in inline.children
                   if child.type in ("text", "code_inline", "softbreak", "hardbreak")).strip()


def html_text(text, page, shipped):
    """The HTML page of the Markdown `text` of `page`, whose HTML file and pictures are among `shipped`
    (as for shipped_text). Raises KeyError if a picture is not."""
    text = shipped_text(text, page, {source: installed for source, installed in shipped.items()
                                     if not installed.endswith(".gz")})
    lang = m[1] if (m := re.search(r"\.([a-z]{2}-[A-Z]{2})\.md$", page)) else "en"
    here = posixpath.dirname(posixpath.join("/", shipped[page]))
    md = parser()
    tokens = md.parse(text)
    seen, heading, title, n = {}, "", None, 0
    for at, token in enumerate(tokens):
        if token.type == "heading_open":
            token.attrSet("id", slug(words(tokens[at + 1]), seen))
            heading = _plain(tokens[at + 1])
            title = heading if title is None and token.tag == "h1" else title
        elif is_diagram(token):
            n += 1
            src = posixpath.relpath(posixpath.join("/", shipped[picture(page, n)]), here)
            # Its text: the heading above it, and the paragraph before it when one short line leads into it.
            alt = heading
            lead = _plain(tokens[at - 2]) if tokens[at - 1].type == "paragraph_close" else ""
            if len(lead) <= 80 and lead.endswith((":", "：")):
                lead = lead.rstrip(":：").strip()
                alt = f"{heading}{'：' if lang.startswith('zh') else ': '}{lead}" if heading else lead
            token.meta["picture"] = html.escape(src), html.escape(alt)
    fence = md.renderer.rules["fence"]

    def picture_or_code(tokens, idx, options, env):
        if "picture" not in tokens[idx].meta:
            return fence(tokens, idx, options, env)
        # The picture links to itself, which a browser shows at its full size when it is wider than the page.
        return '<figure class="diagram"><a href="{0}"><img src="{0}" alt="{1}"></a></figure>\n'.format(
            *tokens[idx].meta["picture"])

    md.renderer.rules["fence"] = picture_or_code
    return ("<!DOCTYPE html>\n"
            f'<html lang="{lang}">\n<head>\n<meta charset="utf-8">\n'
            '<meta name="viewport" content="width=device-width, initial-scale=1">\n'
            f"<title>{html.escape(title or posixpath.basename(page))}</title>\n"
            f"<style>\n{STYLE}</style>\n</head>\n<body>\n{md.renderer.render(tokens, md.options, {})}"
            "</body>\n</html>\n")


def windows_text(data):
    """The bytes `data`, UTF-8 text, as Windows text."""
    data = data.replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")
    return b"\xef\xbb\xbf" + data if not data.isascii() and not data.startswith(b"\xef\xbb\xbf") else data


def main(argv=None):
    parser = argparse.ArgumentParser(prog="memento.shipped_page")
    parser.add_argument("--page")
    parser.add_argument("--shipped", type=lambda pairs: dict(pair.split("=", 1) for pair in pairs.split(",")))
    parser.add_argument("--html", action="store_true")
    parser.add_argument("--windows", action="store_true")
    parser.add_argument("input")
    parser.add_argument("output")
    args = parser.parse_args(argv)
    if not args.windows and args.page not in (args.shipped or {}):
        parser.error(f"{args.page} is not among the shipped files (--page and --shipped)")
    with open(args.input, "rb") as f:
        data = f.read()
    if args.windows:
        data = windows_text(data)
    else:
        try:
            data = (html_text if args.html else shipped_text)(data.decode("utf-8"), args.page, args.shipped)
        except KeyError as error:
            parser.exit(1, f"{args.input}: the picture {error} is not among the shipped files\n")
        data = data.encode("utf-8")
    # Its folder made as need be (a Makefile build, as Debian's, does not make an output's folder).
    os.makedirs(os.path.dirname(os.path.abspath(args.output)), exist_ok=True)
    with open(args.output, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
