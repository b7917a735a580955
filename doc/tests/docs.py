"""Checks that the project's pages agree with each other and with the code, reading them as Markdown; and
is the one check of links, of the sources' pages and of every page a package holds.

    python3 doc/tests/docs.py <top of the sources> <build folder>/programs.json
    python3 doc/tests/docs.py --links <a package's folder, unpacked or installed>

with python/ on PYTHONPATH: the anchors a heading gets and how a page is parsed are the page writer's
(memento.shipped_page), so that the pages it ships and this check agree.

Pages: the two READMEs, the guide and its Chinese translation, the answers to the guide's exercises and
their Chinese translation, CONTRIBUTING.md and doc/release.md.

Translations: doc/memento.zh-CN.md has the headings of doc/memento.md (the same levels in the same order)
and the same fenced blocks (as doc/answers.zh-CN.md has doc/answers.md's), byte for byte, in the same
order, but for Mermaid diagrams, whose labels are translated: those must be of the same kinds in the same
order. README.zh-CN.md is held to the same
against the part of README.md above the comment `<!-- translated in README.zh-CN.md: the part above -->`.

Names, in every page: inline code (a name in backticks) is checked when it is one of
  - a source path: a relative path whose first part is a file or folder at the top of the sources
    (`doc/experiments/editor.h`, `.ci/run`, `doc/`); it must exist. A bare file name that starts with a letter
    or digit and has a source file's extension (.h .cpp .c .cmake .in .sh .py .md .txt .json), such as
    `main.cpp`, must exist somewhere in them (`.txt` and `_probe.cpp` are an extension and a name's ending).
    Paths that start anywhere else (`build/release`, `/usr/local/bin`, `bits/stdio2.h`, a package's
    folders) name what a build, an install or the system holds, and are not checked;
  - a code name: a C++-style name that has a capital letter, an underscore, `::` or a call's parentheses
    in it (`Caretaker`, `kStateLabel`, `MEMENTO_SANITIZE`, `Caretaker::SetMemento`,
    `RestoreMemento(nullptr)`),
    outside namespace std and not starting with '_' (such names C and C++ leave to the compiler and the C
    library, as the loader's `_dl_start`). A plain name must be a word of a source file (C++, CMake, shell,
    Python, .clang-tidy); in `Class::member` the header that defines `Class` must have the word `member`.
Anything else in backticks (a command, an option, a literal, a lower-case word) is not a name to check.
A relative link (or image) must lead to a file or folder that exists, and its `#part`, if any, to a
heading of the page it leads to, by the anchor GitHub gives the heading (check_links, which --links runs
on every Markdown, text and HTML page under a folder, compressed or not). A ```cpp block quotes
the file named by the last source path in backticks before it: each of its lines, without leading and
trailing blanks, is a line of that file. Every fenced block is closed.

Class diagrams: a class shown in a Mermaid classDiagram draws every member that its header (the .h file
holding `class Name {`) declares in it, data members, constructors, destructor, operators and methods,
and no other: in a public section for `+` and a private one for `-`, with its types, its names, explicit,
and all that follows its parentheses (const, = delete); std::, [[nodiscard]], = default and a data
member's initializer may be left out. A friend declaration is no member.

Length: the English guide has at most GUIDE_WORDS words, and its ## Implementation (with the ### below
it) at most its SECTION_WORDS; the words of a line are what str.split() gives, on every line outside
fenced blocks, headings and tables included.

Claims, in the guide and the answers, both languages: a paragraph, list item or table row that says that
code compiles, is refused, prints, leaks or costs (CLAIM_WORDS) names what shows it: a file in
doc/experiments/, an experiment or exercise by its number, or a test (`doc.experiment.read_field`, or a
program's test by the program's declared name and a dot, `NAME.memento_is_sealed`); or it stands under a
heading of an experiment, an exercise or an answer.
An experiment or exercise named by its number there must have a heading of that number in those pages.

The guide named in a README ("the guide", 指南): the paragraph, list item or table row links to it.

Declared facts: what each program shows in the READMEs (its output and its bytes), the bytes and the
values its manual page names, the values in the notes of the guide's diagrams of a run, and
doc/release.md's table of what Windows says about the programs agree with the programs as the build
declares them, in programs.json (the rules are tables.py's).
"""

import gzip
import html.parser
import os
import re
import sys
import urllib.parse

import programs
import tables
from memento.shipped_page import ADDRESS, parser, slug, words

# The pages whose tables the build's declarations hold to: what each program shows, and what Windows says.
READMES = ("README.md", "README.zh-CN.md")
# The pages whose diagrams' notes show what the programs print.
GUIDES = ("doc/memento.md", "doc/memento.zh-CN.md")
WINDOWS_PAGE = "doc/release.md"
PAGES = ("README.md", "README.zh-CN.md", "doc/memento.md", "doc/memento.zh-CN.md", "doc/answers.md",
         "doc/answers.zh-CN.md", "CONTRIBUTING.md", "doc/release.md")
README_END = "<!-- translated in README.zh-CN.md: the part above -->"
# (original, translation, the comment that ends the original's translated part or None for all of it)
TRANSLATIONS = (("doc/memento.md", "doc/memento.zh-CN.md", None),
                ("doc/answers.md", "doc/answers.zh-CN.md", None),
                ("README.md", "README.zh-CN.md", README_END))
# The English guide's limits, in words outside fenced blocks (headings and tables included): the whole
# page, and its sections by heading text.
GUIDE = "doc/memento.md"
GUIDE_WORDS = 6000
SECTION_WORDS = {"Implementation": 1500}
# The pages whose claims about what code does must name what shows them.
CLAIM_PAGES = ("doc/memento.md", "doc/memento.zh-CN.md", "doc/answers.md", "doc/answers.zh-CN.md")
# The words of such a claim, in English and Chinese ("compiler" and 编译器 are not among them).
CLAIM_WORDS = re.compile(r"\b(compiles|compiled|compile|refuses|refused|refuse|prints|printed|leaks|leaked|leak"
                         r"|costs|cost)\b|(编译通过|可以编译|能够编译|不能编译|无法编译|拒绝|打印|泄漏|开销)")
# What shows a claim: an experiment's file, an experiment or exercise by number, or the name of a test,
# `doc.NAME` or, for a program's, the program's name and a dot (as Checker.check_claims adds).
EVIDENCE = (r"experiments/[A-Za-z0-9_]+\.(cpp|h)|\b(Experiments?|Exercises?) [0-9]+|(实验|练习) ?[0-9]+"
            r"|`doc\.[a-z_.]+`")
# A heading of one experiment, exercise or answer, by its number: every claim under it is that one's.
EVIDENCE_HEADING = re.compile(r"^(Experiment|Exercise|Answer|实验|练习|答案) ?[0-9]+")
# An experiment or exercise named by its number, and the kind of heading that holds it: (kind, number).
_NUMBERED = re.compile(r"\b(Experiment|Exercise|Answer)s? ([0-9]+)|(实验|练习|答案) ?([0-9]+)")
_KIND = {"Experiment": "Experiment", "实验": "Experiment", "Exercise": "Exercise", "练习": "Exercise",
         "Answer": "Exercise", "答案": "Exercise"}


# A README's sentence that names the guide links to it, so that the reader can follow it there.
_GUIDE_NAMED = re.compile(r"\b[Tt]he guide\b|指南")


def check_guide_links(page):
    """Each paragraph, list item or table row of a README that names the guide links into it."""
    for line, text, _ in page.prose:
        if _GUIDE_NAMED.search(text) and "doc/memento" not in text:
            page.error(line, "names the guide but does not link to it")


def numbered(text):
    """The experiments and exercises that text names by number, as ("Experiment" or "Exercise", number);
    an answer counts as its exercise."""
    return {(_KIND[m.group(1) or m.group(3)], int(m.group(2) or m.group(4)))
            for m in _NUMBERED.finditer(text)}

_CODE_FILE = re.compile(r"\.(h|cpp|c|cmake|in|sh|py|json)$|(^|/)CMakeLists\.txt$|^\.ci/run$|^\.clang-tidy$")
_FILE_NAME = re.compile(r"^[A-Za-z0-9][A-Za-z0-9_.-]*\.(h|cpp|c|cmake|in|sh|py|md|txt|json)$")
_PATH = re.compile(r"^[A-Za-z0-9_.-]+(/[A-Za-z0-9_.-]*)*$")
_PART = r"~?[A-Za-z_][A-Za-z0-9_]*"
_CODE_NAME = re.compile(rf"^{_PART}(::{_PART})*(\(.*\))?$")
_WORD = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")


def _read(path):
    """The text of a file, uncompressed if its name ends in .gz, without a byte order mark; bytes that are
    not UTF-8 (the programs' GBK labels) are kept, matching nothing a page says."""
    with (gzip.open if path.endswith(".gz") else open)(path, "rt", encoding="utf-8", errors="surrogateescape",
                                                       newline="") as f:
        return f.read().removeprefix("\ufeff")


class Sources:
    """The source files: every file under the top but build/ (where the presets build), any other build
    folder at the top (one holding a CMakeCache.txt, as Debian's obj-ARCH, where other tests write while
    this reads) and .git."""

    def __init__(self, top):
        self.top = top
        self.top_entries = sorted(entry for entry in set(os.listdir(top)) - {"build", ".git"}
                                  if not os.path.isfile(os.path.join(top, entry, "CMakeCache.txt")))
        self.files = []
        for entry in self.top_entries:
            if os.path.isdir(os.path.join(top, entry)):
                for folder, dirs, names in os.walk(os.path.join(top, entry)):
                    dirs.sort()
                    rel = os.path.relpath(folder, top).replace(os.sep, "/")
                    self.files.extend(f"{rel}/{name}" for name in sorted(names))
            else:
                self.files.append(entry)
        self.file_names = {os.path.basename(f) for f in self.files}
        self.headers = [f for f in self.files if f.endswith(".h")]
        self.code_words = set()
        for f in self.files:
            if _CODE_FILE.search(f):
                self.code_words.update(_WORD.findall(_read(os.path.join(top, f))))
        self._texts = {}

    def text(self, path):
        """The text of the source file at path, relative to the top, read once."""
        if path not in self._texts:
            self._texts[path] = _read(os.path.join(self.top, path))
        return self._texts[path]

    def header_of(self, cls):
        """The header that defines class cls (holds a line `class cls {`), or None."""
        return next((h for h in self.headers if f"\nclass {cls} {{" in self.text(h)), None)

    def members(self, header, cls):
        """What header declares in class cls, per section: {"public": [...], "private": [...]}, each member
        one declaration as member_shown gives it: without std::, [[nodiscard]], its body, its
        initializers or = default; friend declarations left out."""
        text = self.text(header)
        text = text[text.find(f"\nclass {cls} {{"):]
        text = text[text.find("{") + 1:text.find("\n};")]
        text = re.sub(r"//[^\n]*", "", text)
        text = re.sub(r"std::|\[\[nodiscard\]\]", "", text)
        text = re.sub(r"\s+", " ", text)
        while re.search(r"\{[^{}]*\}", text):
            text = re.sub(r"\{[^{}]*\}", ";", text)
        text = re.sub(r"\) :[^;]*;", ");", text)
        sections = {"public": [], "private": []}
        where = "private"
        for part in re.split(r"(public:|private:|protected:)", text):
            if part.endswith(":") and part[:-1] in ("public", "private", "protected"):
                where = part[:-1]
                continue
            for declaration in part.split(";"):
                declaration = declaration.strip()
                if declaration and not declaration.startswith("friend ") and where in sections:
                    sections[where].append(member_shown(declaration))
        return sections


def member_shown(declaration):
    """A member's declaration as a class diagram and a header are compared: spaces and std:: as one, and
    without = default (how it is defined, not what it offers) or a data member's initializer."""
    declaration = re.sub(r"\s+", " ", declaration.replace("std::", "")).strip()
    declaration = re.sub(r" = default$", "", declaration)
    if "(" not in declaration:
        declaration = re.sub(r" = .*$", "", declaration)
    return declaration


class Page:
    """One page read through the Markdown parser: its headings (line, level, text), fenced blocks but the
    Mermaid ones (line, their source lines as one text), Mermaid diagrams' kinds, and anchors."""

    def __init__(self, top, path, end=None):
        self.path = path
        self.errors = []
        text = _read(os.path.join(top, path))
        self.lines = text.split("\n")
        self.tokens = parser().parse(text)
        if end is not None:
            at = next((i for i, t in enumerate(self.tokens)
                       if t.type == "html_block" and t.content.strip() == end), None)
            if at is None:
                self.error(None, f"no line {end}")
            else:
                self.tokens = self.tokens[:at]
        self.headings, self.blocks, self.diagrams = [], [], []
        # Each paragraph, list item's paragraph or table row outside fenced blocks: (line, its Markdown
        # source, the text of the heading above it).
        self.prose = []
        self.anchors = set()
        seen = {}
        heading, row = "", None
        for i, token in enumerate(self.tokens):
            if token.type == "tr_open":
                row = (token.map[0] + 1 if token.map else None, [])
            elif token.type == "tr_close" and row:
                self.prose.append((row[0], " | ".join(row[1]), heading))
                row = None
            elif token.type == "inline" and row is not None:
                row[1].append(token.content)
            elif token.type == "inline" and self.tokens[i - 1].type == "paragraph_open":
                self.prose.append((token.map[0] + 1 if token.map else None, token.content, heading))
            if token.type == "heading_open":
                heading = self.tokens[i + 1].content
                inline = self.tokens[i + 1]
                self.headings.append((token.map[0] + 1, int(token.tag[1:]), inline.content))
                self.anchors.add(slug(words(inline), seen))
            elif token.type == "fence" and self._kind(token) != "mermaid":
                self.blocks.append((token.map[0] + 1, "\n".join(self.lines[token.map[0]:token.map[1]])))
            elif token.type == "fence":
                shown = [line.strip() for line in token.content.split("\n") if line.strip()]
                self.diagrams.append(shown[0] if shown else "")

    @staticmethod
    def _kind(fence):
        return fence.info.split()[0] if fence.info.split() else ""

    def error(self, line, message):
        self.errors.append(f"{self.path}:{line}: {message}" if line else f"{self.path}: {message}")

    def in_order(self, tokens=None):
        """Each inline code, link and image outside fenced blocks, and each fenced block, of the page (or of
        its `tokens`) in order: (kind, line, value), kind "code" (value its text), "link" (its target) or
        "fence" (the token). The line is where the item starts (one after a code span broken over lines is
        put as many lines early as the span has breaks)."""
        for token in self.tokens if tokens is None else tokens:
            if token.type == "fence":
                yield "fence", token.map[0] + 1, token
            elif token.type == "inline":
                line = token.map[0] + 1 if token.map else None
                for child in token.children or ():
                    if child.type in ("softbreak", "hardbreak"):
                        line = line and line + 1
                    elif child.type == "code_inline":
                        yield "code", line, child.content
                    elif child.type == "link_open":
                        yield "link", line, child.attrGet("href")
                    elif child.type == "image":
                        yield "link", line, child.attrGet("src")


# The pages of a package whose links are followed: Markdown (.md, and .txt as the .zip names its documents)
# and HTML, each also compressed (.gz, as the .deb compresses its pages).
LINKED_PAGE = re.compile(r"\.(md|txt|html)(\.gz)?$")


class _Html(html.parser.HTMLParser):
    """An HTML page's links and images, as (line, href or src), and its elements' ids."""

    def __init__(self, text):
        super().__init__()
        self.links, self.anchors = [], set()
        self.feed(text)

    def handle_starttag(self, tag, attrs):
        for name, value in attrs:
            if name == "id":
                self.anchors.add(value)
            elif name in ("href", "src") and value:
                self.links.append((self.getpos()[0], value))


def _links_and_anchors(top, path):
    """The links and images of the page at path (relative to top), as (line, target), and its anchors."""
    if re.search(r"\.html(\.gz)?$", path):
        page = _Html(_read(os.path.join(top, path)))
        return page.links, page.anchors
    page = Page(top, path)
    return [(line, value) for kind, line, value in page.in_order() if kind == "link"], page.anchors


def check_links(top, pages):
    """The one check of links, of the sources' pages and of a package's: each relative link or image of
    the pages (paths relative to top) leads to a file or folder under top, not above it, and its #part, if
    any, to an anchor of the page it leads to; an HTML page's leads to no compressed file, which a browser
    downloads rather than shows. Returns the errors."""
    errors, anchors = [], {}
    for path in pages:
        links, anchors[path] = _links_and_anchors(top, path)
        for line, target in links:
            if ADDRESS.match(target):
                continue
            where, _, part = (urllib.parse.unquote(piece) for piece in target.partition("#"))
            rel = os.path.normpath(os.path.join(os.path.dirname(path), where)).replace(os.sep, "/")
            rel = rel if where else path
            # A file outside the folder is none that the sources or the package hold.
            if rel.split("/")[0] == ".." or not os.path.exists(os.path.join(top, rel)):
                errors.append(f"{path}:{line}: the link {where} leads nowhere")
            elif path.endswith(".html") and rel.endswith(".gz"):
                errors.append(f"{path}:{line}: the link {where} leads to a compressed file, which a browser "
                              f"downloads rather than shows")
            elif part and LINKED_PAGE.search(rel) and os.path.isfile(os.path.join(top, rel)):
                if rel not in anchors:
                    anchors[rel] = _links_and_anchors(top, rel)[1]
                if part not in anchors[rel]:
                    errors.append(f"{path}:{line}: the link {where}#{part} leads to no heading: {rel} has no "
                                  f"heading whose anchor is #{part}")
    return errors


class Checker:
    """Runs every check over the pages under one top of the sources, and the READMEs' tables against the
    declarations (as programs.load gives them); errors lists what it found."""

    def __init__(self, top, declared):
        self.top = top
        self.declared = declared
        self.sources = Sources(top)
        self.errors = []

    def check_token(self, page, line, token, last_path):
        """Checks one name in backticks; returns the last source path named so far (a path with a '/',
        without its trailing '/'; "" after a bare file name)."""
        src = self.sources
        path = None
        if _PATH.match(token):
            if "/" in token:
                path = token if token.split("/")[0] in src.top_entries else None
            elif _FILE_NAME.match(token):
                path = token
        if path is not None:
            if "/" in path:
                path = path.rstrip("/")
                if not os.path.exists(os.path.join(self.top, path)):
                    page.error(line, f"`{token}` is not in the sources")
                return path
            if path not in src.file_names:
                page.error(line, f"no file `{token}` in the sources")
            return ""
        if (not _CODE_NAME.match(token) or token.startswith(("std::", "_"))
                or not re.search(r"[A-Z_:(]", token)):
            return last_path
        parts = re.sub(r"\(.*$", "", token, flags=re.S).replace("~", "").split("::")
        missing = next((word for word in parts if word not in src.code_words), None)
        if missing:
            page.error(line, f"`{token}`: no `{missing}` in the sources")
        elif len(parts) > 1:
            cls, member = parts[-2], parts[-1]
            header = src.header_of(cls)
            if header is None:
                page.error(line, f"`{token}`: no header defines class {cls}")
            elif not re.search(rf"[^A-Za-z0-9_]{re.escape(member)}[^A-Za-z0-9_]", src.text(header)):
                page.error(line, f"`{token}`: {header} has no {member}")
        return last_path

    def check_quote(self, page, line, fence, last_path):
        """A ```cpp block: each of its lines is a line of the file named last before it."""
        full = os.path.join(self.top, last_path)
        if "/" not in last_path or not os.path.isfile(full):
            page.error(line, "a cpp block without a source file named before it")
            return
        stripped = {source_line.strip() for source_line in self.sources.text(last_path).split("\n")}
        for quoted in fence.content.split("\n"):
            quoted = quoted.strip()
            if quoted and quoted not in stripped:
                page.error(line, f"{last_path} has no line {quoted}")

    def check_class_diagram(self, page, line, fence):
        """Each class in a Mermaid class diagram draws every member that its header declares in it, and no
        other: each in its section, as the header declares it."""
        cls = header = declared = None
        drawn = {"public": [], "private": []}
        for at, shown_line in enumerate(fence.content.split("\n"), line + 1):
            shown_line = shown_line.strip()
            match = re.match(r"^class ([A-Za-z_][A-Za-z0-9_]*) \{$", shown_line)
            if match:
                cls = match.group(1)
                header = self.sources.header_of(cls)
                drawn = {"public": [], "private": []}
                if header is None:
                    page.error(at, f"class diagram: no header defines class {cls}")
                    cls = None
                else:
                    declared = self.sources.members(header, cls)
            elif shown_line == "}" and cls:
                for where in ("public", "private"):
                    for member in declared[where]:
                        if member not in drawn[where]:
                            page.error(at, f"class diagram: {cls} does not draw its {where} {member}, which "
                                           f"{header} declares")
                cls = None
            elif cls and shown_line[:1] in ("+", "-"):
                where = "public" if shown_line[0] == "+" else "private"
                member = member_shown(shown_line[1:])
                drawn[where].append(member)
                if member not in declared[where]:
                    page.error(at, f"class diagram: {cls} has no {where} {shown_line[1:]} in {header}")

    def check_page(self, page):
        """Checks the names, links, quotations and class diagrams of one page, and that its blocks close."""
        last_path = ""
        for kind, line, value in page.in_order():
            if kind == "code":
                last_path = self.check_token(page, line, value, last_path)
            elif kind == "fence":
                fence_kind = Page._kind(value)
                closing = page.lines[value.map[1] - 1].strip() if value.map[1] - 1 > value.map[0] else ""
                if not (closing.startswith(value.markup) and closing.strip(value.markup[0]) == ""):
                    page.error(line, "a fenced block is not closed")
                elif fence_kind == "cpp":
                    self.check_quote(page, line, value, last_path)
                elif fence_kind == "mermaid" and value.content.strip().startswith("classDiagram"):
                    self.check_class_diagram(page, line, value)

    def check_claims(self, page, headed):
        """Each claim that code compiles, is refused, prints, leaks or costs names what shows it, a test of
        a program by the program's declared name; and each experiment or exercise that a paragraph names by
        number has its heading (headed: the set of numbered() headings of the guide and its answers, in
        either language)."""
        names = "|".join(re.escape(program["name"]) for program in self.declared["programs"])
        evidence = re.compile(EVIDENCE + (rf"|`({names})\.[a-z_.]+`" if names else ""))
        for line, text, heading in page.prose:
            claim = CLAIM_WORDS.search(text)
            if claim and not evidence.search(text) and not EVIDENCE_HEADING.match(heading):
                page.error(line, f"\"{claim.group(0)}\": a claim of what code does that names no experiment, "
                                 f"exercise or test that shows it")
            for kind, number in sorted(numbered(text) - headed):
                page.error(line, f"{kind} {number} is named, but no heading of the guide or its answers is "
                                 f"{kind} {number}")

    @staticmethod
    def check_words(page):
        """The guide is at most GUIDE_WORDS words long, and each section of SECTION_WORDS (a ## heading, with
        the ### below it) at most its limit: the words of a line are what str.split() gives, on every line
        outside fenced blocks."""
        fenced = {at for token in page.tokens if token.type == "fence" for at in range(*token.map)}
        words = [0 if at in fenced else len(text.split()) for at, text in enumerate(page.lines)]
        if sum(words) > GUIDE_WORDS:
            page.error(None, f"{sum(words)} words outside fenced blocks, above the guide's limit of {GUIDE_WORDS}")
        tops = [(line, text) for line, level, text in page.headings if level == 2] + [(len(words) + 1, "")]
        for (line, text), (end, _) in zip(tops, tops[1:]):
            count = sum(words[line - 1:end - 1])
            if text in SECTION_WORDS and count > SECTION_WORDS[text]:
                page.error(line, f"the section {text} has {count} words outside fenced blocks, above its "
                                 f"limit of {SECTION_WORDS[text]}")

    def compare(self, original, translation):
        """The translation has the original's heading levels, diagram kinds and fenced blocks."""
        levels_a = [level for _, level, _ in original.headings]
        levels_b = [level for _, level, _ in translation.headings]
        if levels_a != levels_b:
            at = next((i for i, (a, b) in enumerate(zip(levels_a, levels_b)) if a != b), None)
            if at is None:
                at = min(len(levels_a), len(levels_b))
                longer = original if len(levels_a) > len(levels_b) else translation
                line, level, text = longer.headings[at]
                translation.error(None, f"{len(levels_b)} headings, but {original.path} has "
                                        f"{len(levels_a)}; the first one too many is {longer.path}:{line}: "
                                        f"{'#' * level} {text}")
            else:
                line_a, level_a, text_a = original.headings[at]
                line_b, level_b, text_b = translation.headings[at]
                translation.error(line_b, f"heading {at + 1}, {'#' * level_b} {text_b}, is of level "
                                          f"{level_b}, but {original.path}:{line_a}: "
                                          f"{'#' * level_a} {text_a} is of level {level_a}")
        if original.diagrams != translation.diagrams:
            translation.error(None, f"diagrams {' '.join(translation.diagrams)}, but {original.path} has "
                                    f"{' '.join(original.diagrams)}")
        if len(original.blocks) != len(translation.blocks):
            translation.error(None, f"{len(translation.blocks)} code blocks, but {original.path} has "
                                    f"{len(original.blocks)}")
            return
        for index, ((line_a, a), (line_b, b)) in enumerate(zip(original.blocks, translation.blocks), 1):
            if a != b:
                shown = "\n".join("    " + block_line for block_line in a.split("\n"))
                translation.error(line_b, f"code block {index} differs from {original.path}:{line_a}'s:\n"
                                          f"{shown}")

    def run(self):
        """Checks every page and translation; returns the list of what is wrong."""
        missing = [path for path in PAGES if not os.path.isfile(os.path.join(self.top, path))]
        self.errors.extend(f"{path}: no such page" for path in missing)
        pages = {path: Page(self.top, path) for path in PAGES if path not in missing}
        # The experiments and exercises that have a heading of their own in the guide or its answers.
        headed = {item for path in CLAIM_PAGES if path in pages for _, _, text in pages[path].headings
                  if EVIDENCE_HEADING.match(text) for item in numbered(text)}
        for path, page in pages.items():
            self.check_page(page)
            if path in CLAIM_PAGES:
                self.check_claims(page, headed)
            if path == GUIDE:
                self.check_words(page)
            if path in READMES:
                check_guide_links(page)
            for program in self.declared["programs"] if path in READMES else ():
                tables.check_output(page, program)
            for program in self.declared["programs"] if path in GUIDES else ():
                tables.check_notes(page, program)
            if path == WINDOWS_PAGE:
                tables.check_windows_table(page, self.declared)
        for original, translation, end in TRANSLATIONS:
            if original in pages and translation in pages:
                # The part of the original that the translation translates, where that is not all of it.
                part = Page(self.top, original, end) if end else pages[original]
                self.compare(part, pages[translation])
                self.errors.extend(part.errors if end else [])
        for page in pages.values():
            self.errors.extend(page.errors)
        self.errors.extend(check_links(self.top, list(pages)))
        for program in self.declared["programs"]:
            self.errors.extend(tables.check_manual(self.top, program))
            self.errors.extend(tables.check_manual_values(self.top, program))
        return self.errors


def main(argv):
    # The pages' Chinese text shows as escapes where the locale cannot encode it, rather than stopping.
    for stream in (sys.stdout, sys.stderr):
        stream.reconfigure(errors="backslashreplace")
    if len(argv) == 3 and argv[1] == "--links":
        # A package's documents, as unpacked or installed.
        pages = sorted(os.path.relpath(os.path.join(folder, name), argv[2]).replace(os.sep, "/")
                       for folder, _, names in os.walk(argv[2]) for name in names if LINKED_PAGE.search(name))
        errors = check_links(argv[2], pages)
        if errors:
            print(f"Links of the pages in {argv[2]} that lead nowhere:", file=sys.stderr)
            print("\n".join(f"  {error}" for error in errors), file=sys.stderr)
            return 1
        print(f"every link of the {len(pages)} pages in {argv[2]} leads to what is there")
        return 0
    if len(argv) != 3:
        print("usage: docs.py <top of the sources> <programs.json>\n"
              "       docs.py --links <folder>", file=sys.stderr)
        return 2
    try:
        declared = programs.load(argv[2])
    except programs.DeclarationError as error:
        print(error, file=sys.stderr)
        return 1
    errors = Checker(argv[1], declared).run()
    if errors:
        print("The pages disagree with each other or with the code:", file=sys.stderr)
        for error in errors:
            print(f"  {error}", file=sys.stderr)
        return 1
    print(f"{len(PAGES)} pages agree with each other, with the code and with the build's declarations")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
