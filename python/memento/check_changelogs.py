"""The project's one reader of its changelogs: gives the newest release in CHANGELOG.md, which dates the
packages, or fails unless debian/changelog records the releases that CHANGELOG.md records.

    python3 -m memento.check_changelogs --markdown CHANGELOG.md --newest
        prints the newest release's date (YYYY-MM-DD) and its time (seconds since 1970 UTC), with a blank
        between them (the configure, packaging/Packaging.cmake)
    python3 -m memento.check_changelogs --markdown CHANGELOG.md --debian debian/changelog
        --package NAME --version VERSION
        the release's check (tools/release.sh)

The check: the same releases in the same order, each with the same version, the same time (to the minute,
in UTC) and the same items, word for word (runs of blanks and line ends count as one space); every
debian/changelog entry is for the source package NAME, and its newest is VERSION, the project's, which
dpkg-buildpackage gives the .deb. CHANGELOG.md is read as Markdown: a release is a second-level heading
`VERSION (YYYY-MM-DD HH:MM UTC)` and its items are the entries of the lists under it; any other
second-level heading (`## Unreleased`) begins a section that is no release and has no entry.
debian/changelog is read by python3-debian (needed by the check alone): an entry's items are its `  * `
lines, each with the lines indented by four spaces that follow it, and its time is its signature's.
"""

import argparse
import email.utils
import re
import sys
from datetime import datetime, timezone

from memento.shipped_page import parser

_RELEASE = re.compile(r"([0-9][^ ]*) \(([0-9-]+ [0-9:]+) UTC\)")


def _words(text):
    return " ".join(text.split())


def markdown_releases(text):
    """[(version, "YYYY-MM-DD HH:MM", [item, ...])] of the changelog in Markdown `text`, newest first."""
    releases = []
    tokens = parser().parse(text)
    release = None
    depth = 0  # how deep in a list of the release the tokens are
    for at, token in enumerate(tokens):
        if token.type == "heading_open" and token.tag == "h2":
            match = _RELEASE.fullmatch(tokens[at + 1].content)
            release = (match.group(1), match.group(2), []) if match else None
            if release:
                releases.append(release)
        elif release is None:
            continue
        elif token.type == "list_item_open":
            depth += 1
            if depth == 1:
                release[2].append("")
        elif token.type == "list_item_close":
            depth -= 1
        elif token.type == "inline" and depth:
            release[2][-1] = _words(f"{release[2][-1]} {token.content}")
    return releases


def newest(text):
    """("YYYY-MM-DD", seconds since 1970 UTC) of the newest release in the Markdown changelog `text`, or
    None when it names none."""
    releases = markdown_releases(text)
    if not releases:
        return None
    released = releases[0][1]
    at = datetime.strptime(released, "%Y-%m-%d %H:%M").replace(tzinfo=timezone.utc)
    return released.split()[0], int(at.timestamp())


def debian_releases(text):
    """[(package, version, "YYYY-MM-DD HH:MM" or "", [item, ...])] of debian/changelog's `text`, newest
    first. Raises ChangelogParseError for an entry python3-debian cannot read."""
    from debian.changelog import Changelog  # here: the configure reads CHANGELOG.md alone, without it
    releases = []
    for block in Changelog(text, strict=True):
        items = []
        for line in block.changes():
            if line.startswith("  * "):
                items.append(_words(line[4:]))
            elif line.startswith("    ") and items:
                items[-1] = _words(f"{items[-1]} {line}")
        try:
            signed = email.utils.parsedate_to_datetime(block.date)
            time = signed.astimezone(timezone.utc).strftime("%Y-%m-%d %H:%M")
        except (TypeError, ValueError):
            time = ""
        releases.append((block.package, str(block.version), time, items))
    return releases


def check(markdown_path, markdown, debian, package, version):
    """The first fault found, as its message, or None; prints what agrees."""
    ours = markdown_releases(markdown)
    if not ours:
        return f"{markdown_path} names no release (`## VERSION (YYYY-MM-DD HH:MM UTC)`)"
    from debian.changelog import ChangelogParseError
    try:
        theirs = debian_releases(debian)
    except ChangelogParseError as error:
        return f"debian/changelog cannot be read: {error}"
    for entry in theirs:
        if entry[0] != package:
            return f"debian/changelog's entry {entry[1]} is for {entry[0]}, the source package {package}"
    ours_versions = [release[0] for release in ours]
    theirs_versions = [entry[1] for entry in theirs]
    if ours_versions != theirs_versions:
        return (f"CHANGELOG.md records the releases {', '.join(ours_versions)}, debian/changelog "
                f"{', '.join(theirs_versions)}: give each release an entry in both, newest first")
    if theirs_versions[0] != version:
        return f"debian/changelog's newest entry is {theirs_versions[0]}, the project's version {version}"
    for (release, time, items), (_, _, signed, signed_items) in zip(ours, theirs):
        if time != signed:
            return f"{release} was released at {time} by CHANGELOG.md, at '{signed}' by debian/changelog's signature"
        if items != signed_items:
            for number in range(max(len(items), len(signed_items))):
                one = items[number] if number < len(items) else "(none)"
                other = signed_items[number] if number < len(signed_items) else "(none)"
                if one != other:
                    return (f"{release}'s items differ, item {number + 1}:\nCHANGELOG.md:     {one}\n"
                            f"debian/changelog: {other}")
        print(f"{release} ({time} UTC): the same {len(items)} items in both")
    return None


def main(argv=None):
    parser = argparse.ArgumentParser(prog="memento.check_changelogs")
    parser.add_argument("--markdown", required=True)
    parser.add_argument("--newest", action="store_true")
    parser.add_argument("--debian")
    parser.add_argument("--package")
    parser.add_argument("--version")
    args = parser.parse_args(argv)
    with open(args.markdown, encoding="utf-8") as f:
        markdown = f.read()
    if args.newest:
        release = newest(markdown)
        if release is None:
            sys.exit(f"{args.markdown} names no release (`## VERSION (YYYY-MM-DD HH:MM UTC)`)")
        print(*release)
        return
    if None in (args.debian, args.package, args.version):
        parser.error("the check needs --debian, --package and --version")
    with open(args.debian, encoding="utf-8") as f:
        debian = f.read()
    fault = check(args.markdown, markdown, debian, args.package, args.version)
    if fault:
        sys.exit(fault)


if __name__ == "__main__":
    main()
