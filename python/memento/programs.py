"""The programs as the build declares them (memento_program in cmake/Programs.cmake), in the programs.json
that the build writes at the top of its folder.

    python3 -m memento.programs <build folder>/programs.json

prints one line per program, in the order they are declared: its name, a tab, and its built file.

    python3 -m memento.programs --write <programs.json> --project NAME VERSION
        [--program NAME FILE [--description TEXT] [--summary TEXT] [--manual FILE] [--line HEX]...
         [--block NAME VALUE]...]...

writes that file, as the build does (memento_write_programs_json): each option after --program is of
that program; --line adds an output line, --block a value of its Windows version block.
"""

import json
import sys


class DeclarationError(Exception):
    """A programs.json that does not hold the programs as the build writes them."""


def load(path):
    """The declarations in the programs.json at path: {"project": {"name", "version"}, "programs": [{"name",
    "description", "summary", "file", "output_lines", "version_block"}, ...]}. Raises DeclarationError when
    the file is missing, is not JSON, or lacks one of those fields."""
    try:
        with open(path, encoding="utf-8") as f:
            declared = json.load(f)
    except (OSError, ValueError) as error:
        raise DeclarationError(f"{path}: {error}") from None
    try:
        for field in ("name", "version"):
            declared["project"][field]
        for program in declared["programs"]:
            for field in ("name", "description", "summary", "file", "output_lines", "version_block"):
                program[field]
    except (KeyError, TypeError) as error:
        raise DeclarationError(f"{path}: no {error} in the programs' declarations") from None
    return declared


def declarations(arguments):
    """The declarations that --write's arguments (after its file) give, as load() returns them. Raises
    DeclarationError on an option it does not know, one that lacks its values, or one before --program."""
    declared = {"project": {}, "programs": []}
    # Each option and how many values follow it.
    counts = {"--project": 2, "--program": 2, "--description": 1, "--summary": 1, "--manual": 1, "--line": 1,
              "--block": 2}
    at = 0
    while at < len(arguments):
        option = arguments[at]
        if option not in counts:
            raise DeclarationError(f"unknown option {option}")
        values = arguments[at + 1:at + 1 + counts[option]]
        if len(values) != counts[option]:
            raise DeclarationError(f"{option} needs {counts[option]} value(s)")
        at += 1 + counts[option]
        if option == "--project":
            declared["project"] = {"name": values[0], "version": values[1]}
            continue
        if option == "--program":
            declared["programs"].append({"name": values[0], "file": values[1], "description": "", "summary": "",
                                         "manual": "", "output_lines": [], "version_block": {}})
            continue
        if not declared["programs"]:
            raise DeclarationError(f"{option} comes before any --program")
        program = declared["programs"][-1]
        if option == "--line":
            program["output_lines"].append(values[0])
        elif option == "--block":
            program["version_block"][values[0]] = values[1]
        else:
            program[option[2:]] = values[0]
    return declared


def main(argv):
    if len(argv) > 2 and argv[1] == "--write":
        try:
            declared = declarations(argv[3:])
        except DeclarationError as error:
            print(f"memento.programs: {error}", file=sys.stderr)
            return 2
        with open(argv[2], "w", encoding="utf-8", newline="") as out:
            json.dump(declared, out, indent=2, ensure_ascii=False)
            out.write("\n")
        return 0
    if len(argv) != 2:
        print("usage: python3 -m memento.programs <programs.json> | --write <programs.json> ...", file=sys.stderr)
        return 2
    try:
        declared = load(argv[1])
    except DeclarationError as error:
        print(error, file=sys.stderr)
        return 1
    for program in declared["programs"]:
        print(f"{program['name']}\t{program['file']}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
