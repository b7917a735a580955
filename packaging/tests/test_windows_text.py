"""memento.windows_text: the line ends and the byte order mark of a document as the .zip ships it."""

import os
import tempfile
import unittest

from memento import windows_text


class WindowsTextTest(unittest.TestCase):
    def test_cases(self):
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
                self.assertEqual(windows_text.windows_text(data), expected)

    def test_writes_into_a_new_folder(self):
        # Catches an output whose folder is not there yet left unwritten, as in a Makefile build.
        with tempfile.TemporaryDirectory() as work:
            text, shipped = os.path.join(work, "LICENSE"), os.path.join(work, "windows", "LICENSE.txt")
            with open(text, "wb") as f:
                f.write(b"MIT\n")
            windows_text.main([text, shipped])
            with open(shipped, "rb") as f:
                self.assertEqual(f.read(), b"MIT\r\n")


if __name__ == "__main__":
    unittest.main()
