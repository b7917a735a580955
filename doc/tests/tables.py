"""The pages' tables of facts that the build declares, held to its programs.json (programs.py):
what docs.py runs on README.md and README.zh-CN.md (what each program shows) and on doc/release.md (what
Windows says).

What Windows says: the page's first table whose header, after the first cell, is one `NAME.exe` per cell
has a column for each declared program and none other, and the rows below, each named by its first cell
(in English, or in English in full-width parentheses after its translation: 文件说明（File description）),
give what each program's version block declares, with the word VERSION where the project's version
stands, so that the version is written only where it is declared. Explorer's "File version" is
FILEVERSION's four numbers joined by dots. Rows the build does not declare (Type, Language: the resource
template's own) are left alone.

What a program shows: under a heading that is the program's name in backticks, the first ```text block is
its whole output, one line a line, which in GBK must be the bytes of its declared output (its output.hex);
and every run of hex bytes in backticks there (`B5 B1 C7 B0`) must be bytes of one of its lines, from a
byte's start. A manual page's runs of hex bytes are held to the same.

What a program prints, as values: the guide's sequence diagrams' notes beside one of the program's own
classes, and its manual page's output block and the values its text gives after a label, are the values
after the labels of its declared lines (check_notes, check_manual_values).
"""

import os
import re

# The version block's field that each row gives, by the row's English name, as Explorer shows it.
WINDOWS_ROWS = {
    "File description": lambda block: block["FileDescription"],
    "File version": lambda block: block["FILEVERSION"].replace(",", "."),
    "Product name": lambda block: block["ProductName"],
    "Product version": lambda block: block["ProductVersion"],
    "Copyright": lambda block: block["LegalCopyright"],
    "Original filename": lambda block: block["OriginalFilename"],
}
_HEX_RUN = re.compile(r"^[0-9A-F]{2}( [0-9A-F]{2})*$")
# A run of two or more hex bytes in a manual page's text, such as B5 B1 C7 B0.
_MANUAL_HEX_RUN = re.compile(r"(?<![0-9A-Za-z])[0-9A-F]{2}(?: [0-9A-F]{2})+(?![0-9A-Za-z])")


def _rows(tokens, at):
    """The rows of the table that opens at tokens[at]: (line, [cell inline tokens]), the header's first."""
    rows = []
    for token in tokens[at:]:
        if token.type == "table_close":
            break
        if token.type == "tr_open":
            rows.append((token.map[0] + 1, []))
        elif token.type == "inline" and rows:
            rows[-1][1].append(token)
    return rows


def _only_code(inline):
    """The text of the inline token when it is one code span and nothing else, else None."""
    children = [c for c in inline.children or () if not (c.type == "text" and not c.content.strip())]
    return children[0].content if len(children) == 1 and children[0].type == "code_inline" else None


def _english(cell):
    """A row's name in English: the cell, or what is in its last full-width parentheses."""
    match = re.search(r"（([^（）]+)）\s*$", cell)
    return (match.group(1) if match else cell).strip()


def check_windows_table(page, declared):
    """The page's table of what Windows says agrees with each program's version block."""
    programs, version = declared["programs"], declared["project"]["version"]
    tokens = page.tokens
    by_file = {p["version_block"]["OriginalFilename"]: p for p in programs}
    for at, token in enumerate(tokens):
        if token.type != "table_open":
            continue
        rows = _rows(tokens, at)
        header_line, header = rows[0]
        columns = [_only_code(cell) for cell in header[1:]]
        if not columns or not all(c and c.endswith(".exe") for c in columns):
            continue
        for name in columns:
            if name not in by_file:
                page.error(header_line, f"`{name}` is no declared program's: the build declares "
                                        f"{', '.join(by_file)}")
        for name in by_file:
            if name not in columns:
                page.error(header_line, f"the table of what Windows says has no column `{name}`")
        seen = set()
        for line, cells in rows[1:]:
            field = _english(cells[0].content)
            if field not in WINDOWS_ROWS:
                continue
            seen.add(field)
            for name, cell in zip(columns, cells[1:]):
                if name in by_file:
                    value = WINDOWS_ROWS[field](by_file[name]["version_block"]).replace(version, "VERSION")
                    if cell.content.strip() != value:
                        page.error(line, f"`{name}`'s {field} is {cell.content.strip()}, but the build "
                                         f"declares {value}")
        for field in WINDOWS_ROWS:
            if field not in seen:
                page.error(header_line, f"the table of what Windows says has no row {field}")
        return
    page.error(None, "no table of what Windows says about the programs (a header of `NAME.exe` cells)")


def _section(tokens, name):
    """The tokens under the heading that is `name` alone, to the next heading of its level or above; None
    when there is no such heading."""
    for at, token in enumerate(tokens):
        if token.type == "heading_open" and _only_code(tokens[at + 1]) == name:
            end = next((i for i in range(at + 3, len(tokens)) if tokens[i].type == "heading_open"
                        and int(tokens[i].tag[1:]) <= int(token.tag[1:])), len(tokens))
            return tokens[at + 3:end]
    return None


def check_output(page, program):
    """The page's section for the program shows its declared output lines and bytes."""
    name, lines = program["name"], program["output_lines"]
    section = _section(page.tokens, name)
    if section is None:
        page.error(None, f"no heading `{name}` over what {name} shows")
        return
    fence = next((t for t in section if t.type == "fence" and t.info.strip() == "text"), None)
    if fence is None:
        page.error(None, f"no text block under the heading `{name}` shows {name}'s output")
    else:
        shown = fence.content.split("\n")[:-1]
        for index, (text, hex_line) in enumerate(zip(shown, lines)):
            try:
                bytes_shown = text.encode("gbk").hex().upper()
            except UnicodeEncodeError:
                bytes_shown = "text that GBK cannot encode"
            if bytes_shown != hex_line.upper():
                page.error(fence.map[0] + 2 + index, f"{name}'s output line {index + 1} shows {text} "
                                                     f"({bytes_shown}), but the build declares {hex_line}")
        if len(shown) != len(lines):
            page.error(fence.map[0] + 1, f"{name}'s output shows {len(shown)} lines, but the build "
                                         f"declares {len(lines)}")
    for kind, line, value in page.in_order(section):
        if kind == "code" and _HEX_RUN.match(value) and stray(value, program):
            page.error(line, f"`{value}` {stray(value, program)}")


def stray(run, program):
    """What is wrong with the hex bytes `run` (B5 B1 C7 B0) as bytes that the program prints: None when
    they are bytes of one of its declared lines."""
    lines = program["output_lines"]
    if any(bytes.fromhex(run) in bytes.fromhex(line) for line in lines):
        return None
    return f"are bytes of no line that {program['name']} declares: {', '.join(dict.fromkeys(lines))}"


def check_manual(top, program):
    """The errors of the program's manual page against its declared output: every run of hex bytes in it
    (B5 B1 C7 B0) must be bytes of one of its lines."""
    if not program.get("manual"):
        return []
    with open(program["manual"], encoding="utf-8") as f:
        runs = [(number, run) for number, text in enumerate(f, 1) for run in _MANUAL_HEX_RUN.findall(text)]
    path = os.path.relpath(program["manual"], top)
    return [f"{path}:{number}: {run} {stray(run, program)}" for number, run in runs if stray(run, program)]



def printed_values(program):
    """What the program prints after each label, in order: the text after a line's last full-width colon
    (A3 BA in GBK), for each line that has one (on, off; 100, 300, 200)."""
    lines = [bytes.fromhex(line) for line in program["output_lines"]]
    return [line.rsplit(b"\xa3\xba", 1)[1].decode("ascii", "replace") for line in lines if b"\xa3\xba" in line]


def program_classes(program):
    """The classes declared in the headers beside the program's manual page, in its own folder."""
    folder = os.path.dirname(program.get("manual") or "")
    names = set()
    for entry in sorted(os.listdir(folder)) if folder and os.path.isdir(folder) else ():
        if entry.endswith(".h"):
            with open(os.path.join(folder, entry), encoding="utf-8") as f:
                names.update(re.findall(r"^class (\w+)", f.read(), re.M))
    return names


_PARTICIPANT = re.compile(r"^\s*participant\s+(\S+)(?:\s+as\s+(\S+))?\s*$")
_NOTE_RIGHT = re.compile(r"^\s*Note right of (\S+):\s*(.*?)\s*$")


def check_notes(page, program):
    """A sequence diagram's notes beside one of the program's own classes (Note right of F: life 100,
    attack 300, defense 200) show, in order, the values that the program prints: each note one value, or
    several after labels, split at commas."""
    classes = program_classes(program)
    for token in page.tokens:
        if token.type != "fence" or token.info.strip() != "mermaid" or "sequenceDiagram" not in token.content:
            continue
        aliases, shown = {}, []
        for line in token.content.split("\n"):
            participant, note = _PARTICIPANT.match(line), _NOTE_RIGHT.match(line)
            if participant:
                aliases[participant.group(1)] = participant.group(2) or participant.group(1)
            elif note and aliases.get(note.group(1)) in classes:
                shown += [re.split(r"[\s:：]+", part.strip())[-1] for part in re.split(r"[,，]", note.group(2))]
        if shown and shown != printed_values(program):
            page.error(token.map[0] + 1, f"the diagram's notes show {', '.join(shown)}, but "
                                         f"{program['name']} prints {', '.join(printed_values(program))}")


def check_manual_values(top, program):
    """The errors of the manual page's values against the program's: the lines of its OUTPUT section's
    .nf block (life:100) give, after their last colon, the values it prints, in order; and in the text
    before that section, each of those lines' last label word followed by a number (life 100) names a
    value that the program prints on a line of that label."""
    if not program.get("manual"):
        return []
    with open(program["manual"], encoding="utf-8") as f:
        text = f.read()
    path = os.path.relpath(program["manual"], top)
    before, _, output = text.partition("\n.SH OUTPUT")
    block = re.search(r"^\.nf\n(.*?)^\.fi$", output, re.S | re.M)
    if not block:
        return [f"{path}: no .nf block under .SH OUTPUT shows what {program['name']} prints"]
    lines = [line for line in block.group(1).split("\n") if ":" in line]
    shown, values = [line.rsplit(":", 1)[1] for line in lines], printed_values(program)
    if shown != values:
        return [f"{path}: its output shows {', '.join(shown)}, but {program['name']} prints {', '.join(values)}"]
    by_label = {}
    for line, value in zip(lines, values):
        by_label.setdefault(line.rsplit(":", 1)[0].split()[-1], set()).add(value)
    errors = []
    for label, printed in by_label.items():
        for match in re.finditer(rf"\b{re.escape(label)} ([0-9]+)\b", before):
            if match.group(1) not in printed:
                number = before.count("\n", 0, match.start()) + 1
                errors.append(f"{path}:{number}: {match.group(0)}, but {program['name']} prints {label} "
                              f"{' or '.join(sorted(printed))}")
    return errors
