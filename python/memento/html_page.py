"""Writes a page of the guide as the HTML page the packages ship, which a browser opens offline.

    python3 -m memento.html_page --page PAGE --shipped SOURCE=INSTALLED[,SOURCE=INSTALLED...] INPUT OUTPUT

PAGE and the SOURCE=INSTALLED pairs are as memento.shipped_page takes them: the page's own pair names its
HTML file (doc/memento.md=memento.html), and every picture of its diagrams must be among them
(doc/diagrams/memento-1.svg=diagrams/memento-1.svg). The page's links are first led to the files as
installed (memento.shipped_page), so that a link to another page of the guide leads to its HTML file, and
one to a compressed file (.gz), which a browser would not show, is its text alone; the
Markdown is then written as HTML by the same parser that reads the pages (memento.docs.parser), every
heading given the anchor the pages' links use (memento.docs.slug), and each Mermaid block replaced by an
image of its picture (memento.diagrams) that links to the picture itself, whose text alternative is the heading above it and the short
paragraph that leads into it. The page is UTF-8, in the language its name says (NAME.zh-CN.md is zh-CN,
any other en), with a small stylesheet of its own: no file outside the package, and every link relative.
"""

import argparse
import html
import os
import posixpath
import re
import sys

from memento import diagrams, docs, shipped_page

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


def _words(inline):
    """The plain text of an inline token: its text and code, as a heading's anchor is made from."""
    return "".join(child.content for child in inline.children or () if child.type in ("text", "code_inline"))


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
    text = shipped_page.shipped_text(text, page, {s: i for s, i in shipped.items() if not i.endswith(".gz")})
    installed_dir = posixpath.dirname(shipped[page])
    md = docs.parser()
    tokens = md.parse(text)
    seen, heading, title, n = {}, "", None, 0
    colon = "：" if language(page).startswith("zh") else ": "
    for at, token in enumerate(tokens):
        if token.type == "heading_open":
            inline = tokens[at + 1]
            token.attrSet("id", docs.slug(_words(inline), seen))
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


def main(argv=None):
    parser = argparse.ArgumentParser(prog="memento.html_page")
    parser.add_argument("--page", required=True)
    parser.add_argument("--shipped", required=True, type=shipped_page.pairs)
    parser.add_argument("input")
    parser.add_argument("output")
    args = parser.parse_args(argv)
    if args.page not in args.shipped:
        sys.exit(f"{args.page} is not among the shipped files: {','.join(args.shipped)}")
    with open(args.input, encoding="utf-8", newline="") as f:
        text = f.read()
    try:
        page = html_text(text, args.page, args.shipped)
    except KeyError as error:
        sys.exit(f"{args.input}: the picture {error} of a diagram is not among the shipped files")
    except ValueError as error:
        sys.exit(f"{args.input}: {error}")
    # Its folder made as need be (a Makefile build, as Debian's, does not make an output's folder).
    os.makedirs(os.path.dirname(os.path.abspath(args.output)), exist_ok=True)
    with open(args.output, "w", encoding="utf-8", newline="\n") as f:
        f.write(page)


if __name__ == "__main__":
    main()
