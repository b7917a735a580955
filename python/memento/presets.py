"""The release builds, as CMakePresets.json declares them: every workflow preset that its vendor field marks
`"memento-demos": {"release": true}`, with the folder it builds in and the Debian architecture, if any,
whose .deb dpkg-buildpackage makes beside it.

    python3 -m memento.presets [CMakePresets.json]

prints one line per release build, in the file's order, its fields separated by tabs: the workflow, its
configure preset, its build folder (relative to the sources' folder when inside it) and the Debian
architecture or "-"."""

import json
import os
import sys

VENDOR = "memento-demos"
# What a release build runs, in this order, all from one configure preset: it is tested and packaged.
RELEASE_STEPS = ["configure", "build", "test", "package"]


class PresetError(Exception):
    """A presets file whose release builds cannot be read as this project declares them."""


def _inherited(presets, name, field):
    """The field of the named preset, or of the first preset it inherits from, depth first, that has it;
    None when none has."""
    preset = presets.get(name)
    if preset is None:
        raise PresetError(f"no configure preset {name}")
    if field in preset:
        return preset[field]
    inherits = preset.get("inherits", [])
    for parent in [inherits] if isinstance(inherits, str) else inherits:
        value = _inherited(presets, parent, field)
        if value is not None:
            return value
    return None


def release_builds(path):
    """The release builds of the presets file at path: a list of (workflow, configure preset, build folder,
    Debian architecture or None). Raises PresetError when a marked workflow does not configure, build, test
    and package one configure preset, or that preset has no binaryDir."""
    with open(path, encoding="utf-8") as file:
        document = json.load(file)
    source_dir = os.path.dirname(os.path.abspath(path))
    configure = {preset["name"]: preset for preset in document.get("configurePresets", [])}
    builds = []
    for workflow in document.get("workflowPresets", []):
        marks = workflow.get("vendor", {}).get(VENDOR, {})
        if marks.get("release") is not True:
            continue
        steps = workflow.get("steps", [])
        names = {step.get("name") for step in steps}
        if [step.get("type") for step in steps] != RELEASE_STEPS or len(names) != 1:
            raise PresetError(f"the release workflow {workflow['name']} does not run "
                              f"{', '.join(RELEASE_STEPS)} of one preset")
        name = names.pop()
        binary_dir = _inherited(configure, name, "binaryDir")
        if binary_dir is None:
            raise PresetError(f"the configure preset {name} has no binaryDir")
        # The macros are looked for before the source folder goes in: its name may hold a $ of its own.
        if "$" in binary_dir.replace("${sourceDir}", "").replace("${presetName}", ""):
            raise PresetError(f"the binaryDir of {name} holds a macro other than sourceDir and presetName")
        folder = binary_dir.replace("${presetName}", name).replace("${sourceDir}", source_dir)
        folder = os.path.normpath(os.path.join(source_dir, folder))
        if folder.startswith(source_dir + os.sep):
            folder = os.path.relpath(folder, source_dir)
        builds.append((workflow["name"], name, folder, marks.get("debianArchitecture")))
    return builds


def main(argv):
    path = argv[1] if len(argv) > 1 else "CMakePresets.json"
    try:
        builds = release_builds(path)
    except (OSError, ValueError, KeyError, PresetError) as error:
        print(f"memento.presets: {path}: {error}", file=sys.stderr)
        return 1
    for workflow, preset, folder, architecture in builds:
        print("\t".join([workflow, preset, folder, architecture or "-"]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
