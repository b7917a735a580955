"""memento.shipped_page: which links of a page it rewrites, and to what, as the .deb ships the pages."""

import os
import tempfile
import unittest

from memento import shipped_page

# The .deb's documents: the licence as copyright, the pages compressed.
SHIPPED = {"LICENSE": "copyright", "README.md": "README.md.gz", "doc/memento.md": "memento.md.gz",
           "doc/memento.zh-CN.md": "zh-CN/memento.md.gz"}


class ShippedPageTest(unittest.TestCase):
    def test_links(self):
        # (what it catches, the page, its text, the text shipped)
        cases = [
            ("a link to a shipped file not led to it as installed, from a page in a folder",
             "doc/memento.md", "See [the README](../README.md#build) and [LICENSE](../LICENSE).\n",
             "See [the README](README.md.gz#build) and [LICENSE](copyright).\n"),
            ("a link made relative to the documents' folder, not to the page as installed",
             "doc/memento.zh-CN.md", "[许可证](../LICENSE) [English](memento.md)\n",
             "[许可证](../copyright) [English](../memento.md.gz)\n"),
            ("a link to a file the package lacks kept, leading nowhere",
             "README.md", "Read [`switchsave/memento.h`](switchsave/memento.h), [CONTRIBUTING](CONTRIBUTING.md).\n",
             "Read `switchsave/memento.h`, CONTRIBUTING.\n"),
            ("an anchor, an address or a path from the root rewritten",
             "README.md", "[a](#licence) [b](https://example.org/x.md) [c](/etc/x) [d](mailto:x@y)\n",
             "[a](#licence) [b](https://example.org/x.md) [c](/etc/x) [d](mailto:x@y)\n"),
            ("a link in code, fenced, indented in a list or inline, taken for one",
             "README.md", "- item\n\n  ```sh\n  [x](LICENSE)\n  ```\n\n```\n[y](LICENSE)\n```\n"
                          "`[z](LICENSE)` but [z](LICENSE)\n",
             "- item\n\n  ```sh\n  [x](LICENSE)\n  ```\n\n```\n[y](LICENSE)\n```\n"
             "`[z](LICENSE)` but [z](copyright)\n"),
            ("a link missed in a table, a quote, a list item's second line or a heading",
             "README.md", "| a | [L](LICENSE) |\n|---|---|\n| [G](doc/memento.md) | b |\n\n> [L](LICENSE)\n\n"
                          "- one\n  two [G](doc/memento.md#x)\n\n## [L](LICENSE)\n",
             "| a | [L](copyright) |\n|---|---|\n| [G](memento.md.gz) | b |\n\n> [L](copyright)\n\n"
             "- one\n  two [G](memento.md.gz#x)\n\n## [L](copyright)\n"),
            ("a link whose text is split across lines, in a list item or a quote, not found",
             "README.md", "- one [the\n  licence](LICENSE), [the\n  header](x.h)\n\n> [the\n> licence](LICENSE)\n",
             "- one [the\n  licence](copyright), the\n  header\n\n> [the\n> licence](copyright)\n"),
            ("a title, angle brackets or an image's ! lost, or a reference link touched",
             "README.md", "[a](LICENSE \"the licence\") [b](<LICENSE>) ![c](doc/memento.md) [d][r]\n\n"
                          "[r]: LICENSE\n",
             "[a](copyright \"the licence\") [b](<copyright>) ![c](memento.md.gz) [d][r]\n\n[r]: LICENSE\n"),
            ("CR LF line ends, non-ASCII labels or a label with brackets and code mishandled",
             "README.md", "中文 [许可证](LICENSE)\r\n[`a[0]` [x]](LICENSE) [源](x.cpp)\r\n",
             "中文 [许可证](copyright)\r\n[`a[0]` [x]](copyright) 源\r\n"),
        ]
        for fault, page, text, expected in cases:
            with self.subTest(fault):
                self.assertEqual(shipped_page.shipped_text(text, page, SHIPPED), expected)

    def test_writes_into_a_new_folder(self):
        # Catches an output whose folder is not there yet left unwritten, as in a Makefile build (Debian's).
        with tempfile.TemporaryDirectory() as work:
            page, shipped = os.path.join(work, "README.md"), os.path.join(work, "pages", "doc", "README.md")
            with open(page, "wb") as f:
                f.write(b"[L](LICENSE)\n")
            shipped_page.main(["--page", "README.md", "--shipped", "README.md=README.md,LICENSE=copyright",
                               page, shipped])
            with open(shipped, "rb") as f:
                self.assertEqual(f.read(), b"[L](copyright)\n")

    def test_page_not_shipped(self):
        # Catches a page written for a package that does not hold it, whose links would be wrong.
        with self.assertRaises(SystemExit):
            shipped_page.main(["--page", "CONTRIBUTING.md", "--shipped", "README.md=README.md", "x", "y"])


if __name__ == "__main__":
    unittest.main()
