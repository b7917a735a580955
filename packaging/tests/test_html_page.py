"""memento.html_page: the guide's HTML page, its links, anchors, pictures and code, as the packages ship it."""

import os
import re
import tempfile
import unittest

from memento import html_page

# The documents of a package whose Chinese guide lies in a folder of its own, so that a wrong relative
# path shows.
SHIPPED = {"README.md": "README.md.gz", "LICENSE": "copyright", "doc/memento.md": "memento.html",
           "doc/memento.zh-CN.md": "zh-CN/memento.html", "doc/diagrams/memento-1.svg": "diagrams/memento-1.svg",
           "doc/diagrams/memento.zh-CN-1.svg": "diagrams/memento.zh-CN-1.svg",
           "doc/diagrams/memento.zh-CN-2.svg": "diagrams/memento.zh-CN-2.svg"}
GUIDE = """# The guide

See [the README](../README.md#build), [the licence](../LICENSE), [中文](memento.zh-CN.md#结构), [the
header](../switchsave/memento.h) and [ownership](#ownership-and-what-stdunique_ptr-would-change).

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


class HtmlPageTest(unittest.TestCase):
    def test_english_page(self):
        page = html_page.html_text(GUIDE, "doc/memento.md", SHIPPED)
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
        page = html_page.html_text(CHINESE, "doc/memento.zh-CN.md", SHIPPED)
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
                html_page.main(["--page", "doc/memento.md", "--shipped", "doc/memento.md=memento.html",
                                source, out])
            html_page.main(["--page", "doc/memento.md", "--shipped",
                            "doc/memento.md=memento.html,doc/diagrams/memento-1.svg=diagrams/memento-1.svg",
                            source, out])
            with open(out, encoding="utf-8") as f:
                self.assertIn('<img src="diagrams/memento-1.svg"', f.read())


if __name__ == "__main__":
    unittest.main()
