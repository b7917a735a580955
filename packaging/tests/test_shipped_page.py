"""memento.shipped_page: which links of a page it rewrites, and to what, as the .deb ships the pages; the
guide's HTML page, its links, anchors, pictures and code; and the line ends and byte order mark of Windows
text."""

import os
import re
import tempfile
import unittest

from memento import shipped_page

# The .deb's documents: the licence as copyright, the pages compressed.
SHIPPED = {"LICENSE": "copyright", "README.md": "README.md.gz", "doc/memento.md": "memento.md.gz",
           "doc/memento.zh-CN.md": "zh-CN/memento.md.gz"}

# The documents of a package whose Chinese guide lies in a folder of its own, so that a wrong relative
# path shows.
HTML_SHIPPED = {"README.md": "README.md.gz", "LICENSE": "copyright", "doc/memento.md": "memento.html",
                "doc/memento.zh-CN.md": "zh-CN/memento.html",
                "doc/diagrams/memento-1.svg": "diagrams/memento-1.svg",
                "doc/diagrams/memento.zh-CN-1.svg": "diagrams/memento.zh-CN-1.svg",
                "doc/diagrams/memento.zh-CN-2.svg": "diagrams/memento.zh-CN-2.svg"}
GUIDE = """# The guide

See [the README](../README.md#build), [the licence](../LICENSE), [中文](memento.zh-CN.md#结构), [the
header](../lib/thing.h) and [ownership](#ownership-and-what-stdunique_ptr-would-change).

## Ownership, and what `std::unique_ptr` would change

The classes:

```mermaid
classDiagram
    A --> B : <owns>
```

```cpp
if (a < b && c > d) {}
```
"""
CHINESE = """# 指南

## 结构

一段很长的说明，不是引出图的一句话，因为它没有以冒号结尾。

```mermaid
classDiagram
```

简短的引导：

```mermaid
sequenceDiagram
```
"""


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
             "README.md", "Read [`lib/thing.h`](lib/thing.h), [CONTRIBUTING](CONTRIBUTING.md).\n",
             "Read `lib/thing.h`, CONTRIBUTING.\n"),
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
             "README.md",
             "- one [the\n  licence](LICENSE), [the\n  header](x.h)\n\n> [the\n> licence](LICENSE)\n",
             "- one [the\n  licence](copyright), the\n  header\n\n> [the\n> licence](copyright)\n"),
            ("a title, angle brackets or an image's ! lost, or a reference link touched",
             "README.md", "[a](LICENSE \"the licence\") [b](<LICENSE>) ![c](doc/memento.md) [d][r]\n\n"
                          "[r]: LICENSE\n",
             "[a](copyright \"the licence\") [b](<copyright>) ![c](memento.md.gz) [d][r]\n\n[r]: LICENSE\n"),
            ("an escaped bracket, or text between two paragraphs' lone backticks, taken for a link",
             "README.md", "\\[a](LICENSE) [b](LICENSE) `\n\n[c](LICENSE) `\n",
             "\\[a](LICENSE) [b](copyright) `\n\n[c](copyright) `\n"),
            ("CR LF line ends, non-ASCII labels or a label with brackets and code mishandled",
             "README.md", "中文 [许可证](LICENSE)\r\n[`a[0]` [x]](LICENSE) [源](x.cpp)\r\n",
             "中文 [许可证](copyright)\r\n[`a[0]` [x]](copyright) 源\r\n"),
        ]
        for fault, page, text, expected in cases:
            with self.subTest(fault):
                self.assertEqual(shipped_page.shipped_text(text, page, SHIPPED), expected)

    def test_writes_into_a_new_folder(self):
        # Catches an output whose folder is not there yet left unwritten, as in a Makefile build (Debian's).
        cases = [(["--page", "README.md", "--shipped", "README.md=README.md,LICENSE=copyright"],
                  b"[L](LICENSE)\n", b"[L](copyright)\n"),
                 (["--windows"], b"MIT\n", b"MIT\r\n")]
        for options, data, expected in cases:
            with self.subTest(options[0]), tempfile.TemporaryDirectory() as work:
                page = os.path.join(work, "README.md")
                shipped = os.path.join(work, "pages", "doc", "README.md")
                with open(page, "wb") as f:
                    f.write(data)
                shipped_page.main(options + [page, shipped])
                with open(shipped, "rb") as f:
                    self.assertEqual(f.read(), expected)

    def test_page_not_shipped(self):
        # Catches a page written for a package that does not hold it, whose links would be wrong.
        with self.assertRaises(SystemExit):
            shipped_page.main(["--page", "CONTRIBUTING.md", "--shipped", "README.md=README.md", "x", "y"])

    def test_windows_text(self):
        # (what it catches, the bytes in, the bytes out)
        cases = [
            ("a LF left alone, which Notepad before Windows 10 does not break at",
             b"one\ntwo\n", b"one\r\ntwo\r\n"),
            ("a CR doubled where the input had CR LF already, or a lone CR taken for a line end",
             b"one\r\ntwo\rthree\n", b"one\r\ntwo\rthree\r\n"),
            ("no mark before UTF-8 text outside ASCII, which Notepad may read as the code page",
             "许可证\n".encode(), b"\xef\xbb\xbf" + "许可证\r\n".encode()),
            ("a second mark before text that has one",
             b"\xef\xbb\xbfx\n", b"\xef\xbb\xbfx\r\n"),
            ("a mark before ASCII text", b"MIT License", b"MIT License"),
            ("bytes added to an empty file", b"", b""),
        ]
        for fault, data, expected in cases:
            with self.subTest(fault):
                self.assertEqual(shipped_page.windows_text(data), expected)


    def test_english_page(self):
        page = shipped_page.html_text(GUIDE, "doc/memento.md", HTML_SHIPPED)
        # (what it catches, what the page must hold)
        cases = [
            ("a page not said to be UTF-8 English", '<html lang="en">\n<head>\n<meta charset="utf-8">'),
            ("the title not the first heading", "<title>The guide</title>"),
            ("a link to a document not led to it as shipped", '<a href="copyright">the licence</a>'),
            # (The .deb compresses the README: a browser would download README.md.gz, not show it.)
            ("a link to a compressed document kept", "See the README, <a"),
            # (A browser finds the heading 结构 by its anchor percent-encoded.)
            ("a link to the other guide page not led to its HTML page, its anchor lost",
             '<a href="zh-CN/memento.html#%E7%BB%93%E6%9E%84">中文</a>'),
            ("a link to a file the package lacks kept", ", the\nheader and"),
            ("a heading without the anchor the pages' links use",
             '<h2 id="ownership-and-what-stdunique_ptr-would-change">'),
            ("a diagram not replaced by its picture, with the heading and its lead as its text",
             '<figure class="diagram"><a href="diagrams/memento-1.svg"><img src="diagrams/memento-1.svg" '
             'alt="Ownership, and what std::unique_ptr would change: The classes"></a></figure>'),
            ("code not escaped", "<code class=\"language-cpp\">if (a &lt; b &amp;&amp; c &gt; d) {}"),
        ]
        for fault, expected in cases:
            with self.subTest(fault):
                self.assertIn(expected, page)
        with self.subTest("a diagram's source left in the page, or a path a double click cannot follow"):
            self.assertNotIn("classDiagram", page)
            self.assertIsNone(re.search(r'(href|src)="(/|file:)', page))

    def test_chinese_page_in_a_folder(self):
        page = shipped_page.html_text(CHINESE, "doc/memento.zh-CN.md", HTML_SHIPPED)
        # Catches the language or the pictures' paths taken from the English page's place, and a long
        # paragraph taken for a diagram's lead.
        self.assertIn('<html lang="zh-CN">', page)
        self.assertIn('<img src="../diagrams/memento.zh-CN-1.svg" alt="结构">', page)
        self.assertIn('<img src="../diagrams/memento.zh-CN-2.svg" alt="结构：简短的引导">', page)

    def test_picture_not_shipped(self):
        # Catches a page written with an image that its package does not hold.
        with tempfile.TemporaryDirectory() as work:
            source, out = os.path.join(work, "memento.md"), os.path.join(work, "html", "memento.html")
            with open(source, "w", encoding="utf-8") as f:
                f.write("```mermaid\nclassDiagram\n```\n")
            with self.assertRaises(SystemExit):
                shipped_page.main(["--html", "--page", "doc/memento.md", "--shipped",
                                   "doc/memento.md=memento.html", source, out])
            shipped_page.main(["--html", "--page", "doc/memento.md", "--shipped",
                               "doc/memento.md=memento.html,doc/diagrams/memento-1.svg=diagrams/memento-1.svg",
                               source, out])
            with open(out, encoding="utf-8") as f:
                self.assertIn('<img src="diagrams/memento-1.svg"', f.read())



if __name__ == "__main__":
    unittest.main()
