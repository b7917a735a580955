"""The guide's pictures: which picture each Mermaid block has (memento.shipped_page.picture, which the
renderer memento.diagrams uses), and the check of their stamps (doc/tests/stamps.py) that finds a stale one."""

import os
import sys
import tempfile
import unittest

from memento import diagrams, shipped_page

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "doc", "tests"))
import stamps  # noqa: E402

PAGE = "# Guide\n\n```mermaid\nclassDiagram\n    A --> B\n```\n\n```cpp\nint x;\n```\n\n```mermaid\nsequenceDiagram\n    A->>B: hi\n```\n"
FIRST = "classDiagram\n    A --> B\n"
SECOND = "sequenceDiagram\n    A->>B: hi\n"


def write(top, path, text):
    with open(os.path.join(top, path), "w", encoding="utf-8") as f:
        f.write(text)


class DiagramsTest(unittest.TestCase):
    def tree(self):
        """A top of the sources with two pages, one with two blocks, and their pictures up to date."""
        work = tempfile.TemporaryDirectory()
        self.addCleanup(work.cleanup)
        top = work.name
        os.makedirs(os.path.join(top, "doc", "diagrams"))
        write(top, "doc/guide.md", PAGE)
        write(top, "doc/guide.zh-CN.md", "# 指南\n")
        write(top, "doc/diagrams/guide-1.svg", diagrams.stamp("doc/guide.md", 1, FIRST) + "<svg/>\n")
        write(top, "doc/diagrams/guide-2.svg", diagrams.stamp("doc/guide.md", 2, SECOND) + "<svg/>\n")
        return top

    def test_blocks_and_names(self):
        # Catches a code block taken for a diagram, or the pictures of a page named out of order.
        self.assertEqual(diagrams.blocks(PAGE), [FIRST, SECOND])
        self.assertEqual([shipped_page.picture("doc/memento.zh-CN.md", n) for n in (1, 2)],
                         ["doc/diagrams/memento.zh-CN-1.svg", "doc/diagrams/memento.zh-CN-2.svg"])

    def test_up_to_date(self):
        self.assertEqual(stamps.check(self.tree()), [])

    def test_stale(self):
        # (what it catches, a change to the sources, the one error the check must give)
        renderer = diagrams.STAMPED.split(" ")[0]
        cases = [
            ("a block changed, its picture not drawn again", "doc/guide.md",
             PAGE.replace("A --> B", "A --> C"),
             "doc/diagrams/guide-1.svg: drawn from another block than doc/guide.md's diagram 1 as it is now"),
            ("two blocks swapped, each picture now another's", "doc/guide.md",
             PAGE.replace(FIRST, "X").replace(SECOND, FIRST).replace("X", SECOND), None),
            ("a block added, with no picture", "doc/guide.zh-CN.md", "```mermaid\nflowchart\n```\n",
             "doc/diagrams/guide.zh-CN-1.svg: missing, the picture of doc/guide.zh-CN.md's diagram 1"),
            ("a block removed, its picture left", "doc/guide.md", PAGE.split("```cpp")[0],
             "doc/diagrams/guide-2.svg: pictures no Mermaid block of a page in doc/"),
            ("a picture drawn by another renderer", "doc/diagrams/guide-2.svg",
             diagrams.stamp("doc/guide.md", 2, SECOND).replace(renderer + " ", renderer + " 0.") + "<svg/>\n",
             "doc/diagrams/guide-2.svg: drawn by "),
            ("a picture without its stamp", "doc/diagrams/guide-2.svg", "<svg/>\n",
             "doc/diagrams/guide-2.svg: its first line is not the comment that names its source"),
        ]
        for fault, path, text, message in cases:
            with self.subTest(fault):
                top = self.tree()
                write(top, path, text)
                errors = stamps.check(top)
                if message is None:
                    self.assertEqual(len(errors), 2, errors)
                else:
                    self.assertEqual(len(errors), 1, errors)
                    self.assertTrue(errors[0].startswith(message), errors)


if __name__ == "__main__":
    unittest.main()
