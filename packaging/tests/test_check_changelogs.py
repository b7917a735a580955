"""memento.check_changelogs: the newest release's date and time are read, and a CHANGELOG.md and a
debian/changelog that agree pass, and each fault fails."""

import unittest

from memento import check_changelogs

MARKDOWN = """# Changelog

## Unreleased

- Not released yet.

## 1.1.0 (2026-12-21 14:00 UTC)

- Two programs, with a
  guide.
- A .deb.

## 1.0.0 (2026-12-21 10:00 UTC)

- First release.
"""

DEBIAN = """memento-demos (1.1.0) unstable; urgency=medium

  * Two programs,
    with a guide.
  * A .deb.

 -- A Maintainer <a@example.invalid>  Mon, 21 Dec 2026 14:00:00 +0000

memento-demos (1.0.0) unstable; urgency=medium

  * First release.

 -- A Maintainer <a@example.invalid>  Mon, 21 Dec 2026 10:00:00 +0000
"""


def check(markdown=MARKDOWN, debian=DEBIAN, version="1.1.0"):
    return check_changelogs.check("CHANGELOG.md", markdown, debian, "memento-demos", version)


class CheckChangelogsTest(unittest.TestCase):
    def test_newest(self):
        # Catches a release read from below the newest, or a time taken in the local zone instead of UTC
        # (2026-12-21 14:00 UTC is 1797861600, as `date -u -d '2026-12-21 14:00' +%s` gives it).
        self.assertEqual(check_changelogs.newest(MARKDOWN), ("2026-12-21", 1797861600))
        self.assertIsNone(check_changelogs.newest(MARKDOWN[:MARKDOWN.index("## 1.1.0")]))

    def test_agreeing(self):
        # Catches a pass refused for items wrapped differently, for the Unreleased section having no entry,
        # or for a signature that gives the same minute in another zone.
        self.assertIsNone(check())
        self.assertIsNone(check(debian=DEBIAN.replace("10:00:00 +0000", "11:00:30 +0100")))

    def test_faults(self):
        # (what it catches, the changelogs as changed, the start of the message)
        first_entry_end = DEBIAN.index("memento-demos (1.0.0)")
        cases = [
            ("a release missing from debian/changelog",
             {"debian": DEBIAN[:first_entry_end].rstrip() + "\n"},
             "CHANGELOG.md records the releases 1.1.0, 1.0.0, debian/changelog 1.1.0: give each release"),
            ("a release missing from CHANGELOG.md",
             {"markdown": MARKDOWN[:MARKDOWN.index("## 1.0.0")]},
             "CHANGELOG.md records the releases 1.1.0, debian/changelog 1.1.0, 1.0.0: give each release"),
            ("releases in another order",
             {"debian": DEBIAN[first_entry_end:] + "\n" + DEBIAN[:first_entry_end]},
             "CHANGELOG.md records the releases 1.1.0, 1.0.0, debian/changelog 1.0.0, 1.1.0"),
            ("a newest entry that is not the project's version",
             {"version": "1.2.0"}, "debian/changelog's newest entry is 1.1.0, the project's version 1.2.0"),
            ("a time differing by a minute",
             {"debian": DEBIAN.replace("10:00:00", "10:01:00")},
             "1.0.0 was released at 2026-12-21 10:00 by CHANGELOG.md, at '2026-12-21 10:01' by"),
            ("a date differing",
             {"markdown": MARKDOWN.replace("2026-12-21 10:00", "2026-12-20 10:00")},
             "1.0.0 was released at 2026-12-20 10:00 by CHANGELOG.md, at '2026-12-21 10:00' by"),
            ("an item's word differing",
             {"debian": DEBIAN.replace("with a guide", "with the guide")},
             "1.1.0's items differ, item 1:\nCHANGELOG.md:     Two programs, with a guide.\n"
             "debian/changelog: Two programs, with the guide."),
            ("an item missing",
             {"debian": DEBIAN.replace("  * A .deb.\n", "")},
             "1.1.0's items differ, item 2:\nCHANGELOG.md:     A .deb.\ndebian/changelog: (none)"),
            ("an entry for another source package",
             {"debian": DEBIAN.replace("memento-demos (1.0.0)", "other (1.0.0)")},
             "debian/changelog's entry 1.0.0 is for other, the source package memento-demos"),
            ("a CHANGELOG.md without a release",
             {"markdown": MARKDOWN[:MARKDOWN.index("## 1.1.0")]},
             "CHANGELOG.md names no release (`## VERSION (YYYY-MM-DD HH:MM UTC)`)"),
            ("a debian/changelog dpkg cannot read",
             {"debian": DEBIAN.replace("(1.0.0) unstable;", "1.0.0 unstable")},
             "debian/changelog cannot be read:"),
        ]
        for fault, changes, message in cases:
            with self.subTest(fault):
                found = check(**changes)
                self.assertIsNotNone(found)
                self.assertTrue(found.startswith(message), found)


if __name__ == "__main__":
    unittest.main()
