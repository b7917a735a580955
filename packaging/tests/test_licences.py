"""memento.licences: the licence table's form, and its members' lines, which add their expression only
where a program linked one of their members."""

import os
import tempfile
import unittest

from memento import licences

TABLE = """\
# a comment, and a blank line

gcc-12                 | GPL-3.0-or-later WITH GCC-exception-3.1 | GPL-3
gcc-12(cp-demangle.o)  | GPL-2.0-or-later WITH GCC-exception-2.0 | GPL-2
gcc-12(eqtf2.o letf2.o)| LGPL-2.1-or-later WITH GCC-exception-2.0 | LGPL-2.1
mingw-w64              | ZPL-2.1 AND SMLNJ |
mingw-w64(*-mingw_pformat.o) | LicenseRef-Keith-Marshall |
mingw-w64(*-strtodnrp.o)     | SMLNJ |
either                 | MIT OR Apache-2.0 |
either(x.o)            | BSD-3-Clause |
unknown                | NOASSERTION |
one,two                | MIT | GPL-2
one,two(crti.o)        | BSD-3-Clause | notices/crti.txt
"""


def table_of(text):
    folder = tempfile.mkdtemp()
    path = os.path.join(folder, "licences.txt")
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)
    return licences.Table(path)


class MembersLinesTest(unittest.TestCase):
    def test_expression_follows_what_was_linked(self):
        # Catches a members' licence given to a build that did not link the member, or left out of one that
        # did, or given twice, as a line or as a term of its package's own line.
        table = table_of(TABLE)
        gpl3 = "GPL-3.0-or-later WITH GCC-exception-3.1"
        cases = [
            ("gcc-12", ["eh_throw.o", "crtbeginS.o"], gpl3, ["GPL-3"]),
            ("gcc-12", ["eh_throw.o", "cp-demangle.o"], gpl3 + " AND GPL-2.0-or-later WITH GCC-exception-2.0",
             ["GPL-3", "GPL-2"]),
            ("gcc-12", ["letf2.o", "cp-demangle.o", "eqtf2.o"],
             gpl3 + " AND GPL-2.0-or-later WITH GCC-exception-2.0 AND LGPL-2.1-or-later WITH GCC-exception-2.0",
             ["GPL-3", "GPL-2", "LGPL-2.1"]),
            ("mingw-w64", ["lib64_libmingwex_a-mingw_pformat.o"], "ZPL-2.1 AND SMLNJ AND LicenseRef-Keith-Marshall",
             []),
            ("mingw-w64", ["lib64_libmingwex_a-mingw_vsprintf.o"], "ZPL-2.1 AND SMLNJ", []),
            ("mingw-w64", ["lib64_libmingwex_a-strtodnrp.o"], "ZPL-2.1 AND SMLNJ", []),
            ("either", ["x.o"], "(MIT OR Apache-2.0) AND BSD-3-Clause", []),
            ("unknown", ["x.o"], "NOASSERTION", []),
            ("unlisted", ["cp-demangle.o"], "NOASSERTION", []),
            ("two", ["crti.o"], "MIT AND BSD-3-Clause", ["GPL-2", "notices/crti.txt"]),
            ("one", ["crtn.o"], "MIT", ["GPL-2"]),
        ]
        for source, linked, expression, texts in cases:
            with self.subTest(source=source, linked=linked):
                self.assertEqual(table.expression(source, linked), expression)
                self.assertEqual(table.texts(source, linked), texts)
        self.assertEqual(table.other_terms("gcc-12", ["eqtf2.o", "x.o"]),
                         [(["eqtf2.o"], "LGPL-2.1-or-later WITH GCC-exception-2.0")])

    def test_notice_paths(self):
        # Catches a notice of the project's looked for in /usr/share/common-licenses, or a common licence
        # looked for beside the table.
        table = table_of(TABLE)
        folder = os.path.dirname(table.path)
        self.assertEqual(table.notice_path("notices/crti.txt"), os.path.join(folder, "notices/crti.txt"))
        self.assertIsNone(table.notice_path("GPL-2"))

    def test_lists(self):
        # Catches a source package with NOASSERTION, or none, taken as listed, which the release must refuse.
        table = table_of(TABLE)
        self.assertEqual([table.lists(s) for s in ("gcc-12", "unknown", "unlisted")], [True, False, False])

    def test_refuses_lines_out_of_form(self):
        # Catches a table line read loosely: a missing column, a members' line before its package's, a repeat.
        for text in ("gcc-12 | GPL-3.0-or-later\n",
                     "gcc-12(cp-demangle.o) | GPL-2.0-or-later |\ngcc-12 | GPL-3.0-or-later |\n",
                     "glibc | LGPL-2.1-or-later |\nglibc | MIT |\n",
                     "glibc() | MIT |\n",
                     "one, two | MIT |\n"):
            with self.subTest(text=text), self.assertRaises(licences.TableError):
                table_of(text)


if __name__ == "__main__":
    unittest.main()
