"""The documents' check on small trees: a tree of good pages, with the build's declarations of its one
program, passes, and each broken page fails it with the message that names the fault; and so does the
check of links on a package's documents folder.

    python3 docs_faults.py <work folder>
"""

import gzip
import os
import shutil
import sys

from docs import Checker, check_links

FENCE = "```"
README_END = "<!-- translated in README.zh-CN.md: the part above -->"

# A tree whose pages agree with each other and with its code, using every kind of name the check leaves
# alone (a command, std::, a build's path, an extension, a name for the C library, a web link).
GOOD = {
    "lib/thing.h": "// A thing.\n#pragma once\n\nclass Thing {\n public:\n  int Get() const;\n"
                   "  explicit Thing(int start) : value_(start) {}\n\n private:\n  friend class Other;\n"
                   "  int value_ = 0;\n};\n",
    "lib/main.cpp": "// Runs a Thing; the words Other and Helper are here only.\nint main() {\n  int x = 1;\n"
                    "  return x;\n}\n",
    "README.md": f"# Thing\n\nRead `lib/thing.h`, `main.cpp` and `Thing::Get`; see [Use](#use).\n\n## Use\n\n"
                 f"{FENCE}sh\nrun\n{FENCE}\n\n"
                 f"### `tick`\n\n{FENCE}text\n状态：on\n状态：off\n{FENCE}\n\nThe label 状态： is\n"
                 f"`D7 B4 CC AC A3 BA`.\n\n{README_END}\n\n## More, not translated\n",
    "README.zh-CN.md": f"# 东西\n\n读 `lib/thing.h`，见[用法](#用法)。\n\n## 用法\n\n{FENCE}sh\nrun\n{FENCE}\n\n"
                       f"### `tick`\n\n{FENCE}text\n状态：on\n状态：off\n{FENCE}\n\n标签“状态：”是 `D7 B4 CC AC A3 BA`。\n",
    "doc/memento.md": f"# Guide\n\n| Name | What |\n| --- | --- |\n| `lib/thing.h` | the class |\n\n"
                      f"{FENCE}mermaid\nclassDiagram\n    class Thing {{\n        -int value_\n"
                      f"        +int Get() const\n        +explicit Thing(int start)\n    }}\n{FENCE}\n\n`lib/main.cpp` begins:\n\n"
                      f"{FENCE}cpp\nint main() {{\n  int x = 1;\n{FENCE}\n\n"
                      f"{FENCE}mermaid\nsequenceDiagram\n    participant T as Ticker\n    Note right of T: 状态：on\n"
                      f"    Note right of T: 状态：off\n{FENCE}\n",
    "doc/memento.zh-CN.md": f"# 指南\n\n| 名称 | 内容 |\n| --- | --- |\n| `lib/thing.h` | 类 |\n\n"
                            f"{FENCE}mermaid\nclassDiagram\n    class Thing {{\n        -int value_\n"
                            f"        +int Get() const\n        +explicit Thing(int start)\n    }}\n{FENCE}\n\n`lib/main.cpp` 的开头：\n\n"
                            f"{FENCE}cpp\nint main() {{\n  int x = 1;\n{FENCE}\n\n"
                            f"{FENCE}mermaid\nsequenceDiagram\n    participant T as Ticker\n    Note right of T: 状态：on\n"
                            f"    Note right of T: 状态：off\n{FENCE}\n",
    "CONTRIBUTING.md": "# Contributing\n\nRun `cmake --build`; `std::Vector`, `build/x/NOTICES.txt`,\n"
                       "`.txt` and `_dl_start` name no source. See [the release](doc/release.md#making-one)\n"
                       "and [the web](https://example.org/x).\n",
    "tick/tick.1.in": ".TH TICK 1\n.SH OUTPUT\nThe label is D7 B4 CC AC A3 BA, then the state.\n.nf\n"
                      "state:on\nstate:off\n.fi\n",
    "tick/ticker.h": "// The ticker.\n#pragma once\n\nclass Ticker {};\n",
    "doc/release.md": "# Release\n\n## Making one\n\nBack to [the README](../README.md#use).\n\n"
                      "| Field | `tick.exe` |\n| --- | --- |\n| File description | Ticks twice |\n"
                      "| Type | Application |\n| File version | VERSION.0 |\n| Product name | things |\n"
                      "| Product version | VERSION |\n| Copyright | Copyright (c) the authors |\n"
                      "| Original filename | tick.exe |\n",
    # The answers' pages, whose claims name what shows them: a file of doc/experiments/, a test, or the
    # heading of an answer above them.
    "doc/experiments/probe.cpp": "// A probe.\nint main() { return 0; }\n",
    "doc/answers.md": "# Answers\n\nThe compiler refuses it (`doc/experiments/probe.cpp`).\n\n"
                      "It prints one line, as the test `doc.experiment.probe` shows.\n\n"
                      "The program prints its state, as its test `tick.prints_state` shows.\n\n"
                      "## Answer 1\n\nIt compiles, as Exercise 1 asks.\n",
    "doc/answers.zh-CN.md": "# 答案\n\n编译器拒绝它（`doc/experiments/probe.cpp`）。\n\n"
                            "## 答案 1\n\n它会打印一行。\n",
}

# The build's declarations of that tree's one program, as programs.json holds them; the bytes are GBK:
# 状态： is D7B4 CCAC A3BA, then "on" or "off".
DECLARED = {
    "project": {"name": "things", "version": "1.2.0"},
    "programs": [{
        "name": "tick", "description": "Ticks twice", "summary": "tick twice", "file": "/build/tick/tick",
        "output_lines": ["D7B4CCACA3BA6F6E", "D7B4CCACA3BA6F6666"],
        "version_block": {"FILEVERSION": "1,2,0,0", "FileDescription": "Ticks twice", "FileVersion": "1.2.0",
                          "InternalName": "tick", "LegalCopyright": "Copyright (c) the authors",
                          "OriginalFilename": "tick.exe", "ProductName": "things", "ProductVersion": "1.2.0"},
    }],
}

# (page, text in the good page, its replacement, the message the check must give): each catches a check
# that lets that fault through or names it wrongly.
CASES = [
    ("CONTRIBUTING.md", "Run ", "See `lib/gone.h`. Run ",
     "CONTRIBUTING.md:3: `lib/gone.h` is not in the sources"),
    ("CONTRIBUTING.md", "Run ", "See `gone.cpp`. Run ",
     "CONTRIBUTING.md:3: no file `gone.cpp` in the sources"),
    # a name in a table's cell, on the table's fifth line
    ("doc/memento.md", "`lib/thing.h` |", "`lib/thin.h` |",
     "doc/memento.md:5: `lib/thin.h` is not in the sources"),
    # a name on the second line of a paragraph
    ("doc/release.md", "Back to", "Back\nto `Thing::Set`",
     "doc/release.md:6: `Thing::Set`: no `Set` in the sources"),
    ("README.md", "`Thing::Get`", "`Other::Get`",
     "README.md:3: `Other::Get`: no header defines class Other"),
    ("README.md", "`Thing::Get`", "`Thing::Helper`",
     "README.md:3: `Thing::Helper`: lib/thing.h has no Helper"),
    # the README's part after the translated one is checked for names all the same
    ("README.md", "## More", "`lib/gone.h`\n\n## More",
     "README.md:23: `lib/gone.h` is not in the sources"),
    # a README that names the guide links to it
    ("README.md", "## More", "See the guide.\n\n## More",
     "README.md:23: names the guide but does not link to it"),
    ("CONTRIBUTING.md", "(doc/release.md#", "(doc/releases.md#",
     "CONTRIBUTING.md:4: the link doc/releases.md leads nowhere"),
    ("CONTRIBUTING.md", "#making-one", "#make-one",
     "CONTRIBUTING.md:4: the link doc/release.md#make-one leads to no heading: doc/release.md has no heading "
     "whose anchor is #make-one"),
    ("README.md", "(#use)", "(#used)",
     "README.md:3: the link #used leads to no heading: README.md has no heading whose anchor is #used"),
    ("README.zh-CN.md", "(#用法)", "(#用)",
     "README.zh-CN.md:3: the link #用 leads to no heading: README.zh-CN.md has no heading whose anchor "
     "is #用"),
    ("doc/memento.md", "`lib/main.cpp` begins", "`main.cpp` begins",
     "doc/memento.md:18: a cpp block without a source file named before it"),
    ("doc/memento.md", "`lib/main.cpp` begins", "`lib/` begins",
     "doc/memento.md:18: a cpp block without a source file named before it"),
    ("doc/memento.md", "  int x = 1;\n", "  int x = 2;\n",
     "doc/memento.md:18: lib/main.cpp has no line int x = 2;"),
    ("doc/release.md", "Back", f"{FENCE}sh\nrun\n\nBack",
     "doc/release.md:5: a fenced block is not closed"),
    ("doc/memento.md", "+int Get() const", "+int Put() const",
     "doc/memento.md:11: class diagram: Thing has no public int Put() const in lib/thing.h"),
    ("doc/memento.md", "+int Get() const", "+int Get()",
     "doc/memento.md:11: class diagram: Thing has no public int Get() in lib/thing.h"),
    ("doc/memento.md", "-int value_", "+int value_",
     "doc/memento.md:10: class diagram: Thing has no public int value_ in lib/thing.h"),
    # every member the header declares is drawn, explicit included; a friend declaration is none
    ("doc/memento.md", "        -int value_\n", "",
     "doc/memento.md:12: class diagram: Thing does not draw its private int value_, which lib/thing.h declares"),
    ("doc/memento.md", "+explicit Thing(int start)", "+Thing(int start)",
     "doc/memento.md:12: class diagram: Thing has no public Thing(int start) in lib/thing.h"),
    # the guide's limits, in words outside fenced blocks: 6,000 in all (the good page has 20), 1,500 in its
    # Implementation
    ("doc/memento.md", "# Guide\n", "# Guide\n\n" + "word " * 5981 + "\n",
     "doc/memento.md: 6001 words outside fenced blocks, above the guide's limit of 6000"),
    ("doc/memento.md", "# Guide\n", "# Guide\n\n## Implementation\n\n" + "word " * 1499 + "\n\n## Next\n",
     "doc/memento.md:3: the section Implementation has 1501 words outside fenced blocks, above its limit "
     "of 1500"),
    ("doc/memento.md", "class Thing {", "class Gadget {",
     "doc/memento.md:9: class diagram: no header defines class Gadget"),
    ("README.zh-CN.md", "## 用法", "### 用法",
     "README.zh-CN.md:5: heading 2, ### 用法, is of level 3, but README.md:5: ## Use is of level 2"),
    ("README.zh-CN.md", "### `tick`\n\n", "",
     "README.zh-CN.md: 2 headings, but README.md has 3; the first one too many is README.md:11: ### `tick`"),
    ("README.zh-CN.md", "run\n", "go\n",
     f"README.zh-CN.md:7: code block 1 differs from README.md:7's:\n    {FENCE}sh\n    run\n    {FENCE}"),
    ("README.zh-CN.md", f"{FENCE}sh\nrun\n{FENCE}\n", "",
     "README.zh-CN.md: 1 code blocks, but README.md has 2"),
    ("doc/memento.zh-CN.md", "mermaid\nclassDiagram", "mermaid\nflowchart",
     "doc/memento.zh-CN.md: diagrams flowchart sequenceDiagram, but doc/memento.md has classDiagram sequenceDiagram"),
    ("README.md", README_END, "<!-- the end -->",
     f"README.md: no line {README_END}"),
    # The release page's table of what Windows says against the build's declarations: a cell that is not
    # what the version block holds, or that writes out the version where the word VERSION stands for it
    ("doc/release.md", "| Ticks twice |", "| Ticks once |",
     "doc/release.md:9: `tick.exe`'s File description is Ticks once, but the build declares Ticks twice"),
    ("doc/release.md", "| VERSION.0 |", "| 1.2.0.0 |",
     "doc/release.md:11: `tick.exe`'s File version is 1.2.0.0, but the build declares VERSION.0"),
    ("doc/release.md", "| Original filename | tick.exe |", "| Original filename | tock.exe |",
     "doc/release.md:15: `tick.exe`'s Original filename is tock.exe, but the build declares tick.exe"),
    # a row, a column or the whole table left out, or a column for a program the build does not declare
    ("doc/release.md", "| Product version | VERSION |\n", "",
     "doc/release.md:7: the table of what Windows says has no row Product version"),
    ("doc/release.md", "| Field | `tick.exe` |", "| Field | `tock.exe` |",
     "doc/release.md:7: `tock.exe` is no declared program's: the build declares tick.exe"),
    ("doc/release.md", "| Field | `tick.exe` |", "| Field | tick.exe |",
     "doc/release.md: no table of what Windows says about the programs (a header of `NAME.exe` cells)"),
    # the output shown: a line whose GBK bytes differ, a line left out, a byte run that no line holds or
    # holds only from the middle of a byte, the program's heading gone
    ("README.md", "状态：off\n", "状态：of\n",
     "README.md:15: tick's output line 2 shows 状态：of (D7B4CCACA3BA6F66), but the build declares "
     "D7B4CCACA3BA6F6666"),
    ("README.zh-CN.md", "状态：off\n", "",
     "README.zh-CN.md:13: tick's output shows 1 lines, but the build declares 2"),
    ("README.md", "`D7 B4 CC AC A3 BA`", "`D7 B4 CC AD A3 BA`",
     "README.md:19: `D7 B4 CC AD A3 BA` are bytes of no line that tick declares: D7B4CCACA3BA6F6E, "
     "D7B4CCACA3BA6F6666"),
    ("README.zh-CN.md", "`D7 B4 CC AC A3 BA`", "`7B 4C`",
     "README.zh-CN.md:18: `7B 4C` are bytes of no line that tick declares: D7B4CCACA3BA6F6E, D7B4CCACA3BA6F6666"),
    # the manual page names bytes that no declared line holds
    ("tick/tick.1.in", "D7 B4 CC AC A3 BA", "D7 B4 CC AD A3 BA",
     "tick/tick.1.in:3: D7 B4 CC AD A3 BA are bytes of no line that tick declares: D7B4CCACA3BA6F6E, "
     "D7B4CCACA3BA6F6666"),
    # the manual page's output or the guide's diagram shows a value that the program does not print
    ("tick/tick.1.in", "state:off", "state:of",
     "tick/tick.1.in: its output shows on, of, but tick prints on, off"),
    ("doc/memento.zh-CN.md", "Note right of T: 状态：off", "Note right of T: 状态：of",
     "doc/memento.zh-CN.md:23: the diagram's notes show on, of, but tick prints on, off"),
    ("README.md", "### `tick`", "### `tock`",
     "README.md: no heading `tick` over what tick shows"),
    # a claim of what code does that names nothing that shows it, in either language, or that stands under
    # a heading of another kind
    ("doc/answers.md", " (`doc/experiments/probe.cpp`)", "",
     "doc/answers.md:3: \"refuses\": a claim of what code does that names no experiment, exercise or test "
     "that shows it"),
    ("doc/answers.md", "It prints one line, as the test `doc.experiment.probe` shows.",
     "It prints one line.",
     "doc/answers.md:5: \"prints\": a claim of what code does that names no experiment, exercise or test "
     "that shows it"),
    ("doc/answers.zh-CN.md", "（`doc/experiments/probe.cpp`）", "",
     "doc/answers.zh-CN.md:3: \"拒绝\": a claim of what code does that names no experiment, exercise or test "
     "that shows it"),
    # an exercise or experiment named by a number that no heading has
    # a test of a program that the build does not declare
    ("doc/answers.md", "`tick.prints_state`", "`tock.prints_state`",
     "doc/answers.md:7: \"prints\": a claim of what code does that names no experiment, exercise or test "
     "that shows it"),
    ("doc/answers.md", "as Exercise 1 asks", "as Exercise 2 asks",
     "doc/answers.md:11: Exercise 2 is named, but no heading of the guide or its answers is Exercise 2"),
    ("doc/answers.zh-CN.md", "它会打印一行。", "它会打印一行（实验 3）。",
     "doc/answers.zh-CN.md:7: Experiment 3 is named, but no heading of the guide or its answers is Experiment 3"),
    ("doc/answers.md", "## Answer 1\n\nIt compiles, as Exercise 1 asks.", "## Notes\n\nIt compiles.",
     "doc/answers.md:11: \"compiles\": a claim of what code does that names no experiment, exercise or test "
     "that shows it"),
]

# A package's documents folder, whose links `docs.py --links` checks: an HTML page, a compressed page
# (as the .deb's) and one of Windows text (as the .zip's: a byte order mark, CR LF line ends), whose first
# heading a link names.
PACKAGE = {
    "memento.html": '<h1 id="guide">Guide</h1>\n<p><a href="README.txt#use">R</a> <a href="#guide">top</a>'
                    ' <img src="diagrams/a.svg" alt="a"></p>\n',
    "README.md.gz": "# Read\n\n## Use\n\n[licence](copyright) [guide](memento.html#guide)\n",
    "README.txt": "\ufeff# Use\r\n\r\nSee [the guide](memento.html).\r\n",
    "copyright": "MIT\n",
    "diagrams/a.svg": "<svg/>\n",
}
PACKAGE_CASES = [
    ("memento.html", "README.txt#use", "README.md.gz",
     "memento.html:2: the link README.md.gz leads to a compressed file, which a browser downloads rather "
     "than shows"),
    ("memento.html", "#guide\">top", "#gone\">top",
     "memento.html:2: the link #gone leads to no heading: memento.html has no heading whose anchor is "
     "#gone"),
    ("memento.html", "diagrams/a.svg", "diagrams/b.svg",
     "memento.html:2: the link diagrams/b.svg leads nowhere"),
    ("README.md.gz", "memento.html#guide", "memento.html#gone",
     "README.md.gz:5: the link memento.html#gone leads to no heading: memento.html has no heading whose "
     "anchor is #gone"),
    ("README.txt", "(memento.html)", "(guide.html)", "README.txt:3: the link guide.html leads nowhere"),
    # a file that is there, but reached from above the folder, which no package holds
    ("README.txt", "(memento.html)", "(../tree/memento.html)",
     "README.txt:3: the link ../tree/memento.html leads nowhere"),
]


def make_tree(top, pages):
    """Writes pages (path -> text) under top, a fresh folder; one whose name ends in .gz compressed."""
    shutil.rmtree(top, ignore_errors=True)
    for path, text in pages.items():
        os.makedirs(os.path.dirname(os.path.join(top, path)), exist_ok=True)
        data = text.encode("utf-8")
        with open(os.path.join(top, path), "wb") as f:
            f.write(gzip.compress(data, mtime=0) if path.endswith(".gz") else data)


def main(work):
    faults = []
    top = os.path.join(work, "tree")
    # The program's manual page lies in the tree, as the build names it, by its whole path.
    manual = os.path.join(top, "tick", "tick.1.in")
    declared = dict(DECLARED, programs=[dict(DECLARED["programs"][0], manual=manual)])
    make_tree(top, GOOD)
    # Catches a check that fails pages which agree, or one of the names it should leave alone.
    errors = Checker(top, declared).run()
    if errors:
        faults.append("the good pages fail:\n" + "\n".join(errors))
    for page, old, new, expected in CASES:
        assert GOOD[page].count(old) == 1, (page, old)
        make_tree(top, dict(GOOD, **{page: GOOD[page].replace(old, new)}))
        errors = Checker(top, declared).run()
        if expected not in errors:
            faults.append(f"{page} with {new!r} for {old!r}: expected\n  {expected}\ngot\n  " +
                          ("\n  ".join(errors) or "no error"))
    # The package's links: the good folder passes, each broken one fails with its message.
    make_tree(top, PACKAGE)
    errors = check_links(top, ["memento.html", "README.md.gz", "README.txt"])
    if errors:
        faults.append("the good package fails:\n" + "\n".join(errors))
    for page, old, new, expected in PACKAGE_CASES:
        assert PACKAGE[page].count(old) == 1, (page, old)
        make_tree(top, dict(PACKAGE, **{page: PACKAGE[page].replace(old, new)}))
        errors = check_links(top, ["memento.html", "README.md.gz", "README.txt"])
        if expected not in errors:
            faults.append(f"the package's {page} with {new!r} for {old!r}: expected\n  {expected}\ngot\n  " +
                          ("\n  ".join(errors) or "no error"))
    shutil.rmtree(top, ignore_errors=True)
    for fault in faults:
        print(fault, file=sys.stderr)
    print(f"{len(CASES)} broken trees, {len(PACKAGE_CASES)} broken packages, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
