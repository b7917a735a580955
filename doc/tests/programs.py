"""The programs as the build declares them (memento_program in cmake/Programs.cmake), in the programs.json
that the build writes at the top of its folder (memento_write_programs_json, doc/tests/ProgramsJson.cmake).

    python3 doc/tests/programs.py <build folder>/programs.json

prints one line per program, in the order they are declared: its name, a tab, and its built file.
"""

import json
import os
import sys


class DeclarationError(Exception):
    """A programs.json that does not hold the programs as the build writes them."""


def load(path):
    """The declarations in the programs.json at path: {"project": {"name", "version"}, "programs": [{"name",
    "description", "summary", "file", "output_lines", "version_block"}, ...]}, each file a path to the built
    program. Raises DeclarationError when the file is missing, is not JSON, or lacks one of those fields."""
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
            # The build writes each file relative to the folder of programs.json.
            program["file"] = os.path.join(os.path.dirname(os.path.abspath(path)), program["file"])
    except (KeyError, TypeError) as error:
        raise DeclarationError(f"{path}: no {error} in the programs' declarations") from None
    return declared


def main(argv):
    if len(argv) != 2:
        print("usage: programs.py <programs.json>", file=sys.stderr)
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
