"""Writes a document as the .zip ships it, as Windows text.

    python3 -m memento.windows_text INPUT OUTPUT

Every line ends in CR LF, which Notepad before Windows 10 needs to break the lines at all, whatever line
ends (LF or CR LF) the input came with. A file that holds any byte outside ASCII begins with UTF-8's byte
order mark, by which every Notepad reads it as UTF-8 (without the mark, Notepad guesses the encoding and may
take the Chinese text for the system's code page); one that begins with the mark already is not given a
second. A file of ASCII alone gets no mark: it reads the same in any encoding Notepad may guess.
"""

import os
import sys

BOM = b"\xef\xbb\xbf"


def windows_text(data):
    """The bytes `data`, UTF-8 text, as Windows text."""
    data = data.replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")
    if not data.isascii() and not data.startswith(BOM):
        data = BOM + data
    return data


def main(argv=None):
    argv = sys.argv[1:] if argv is None else argv
    if len(argv) != 2:
        sys.exit("usage: python3 -m memento.windows_text INPUT OUTPUT")
    with open(argv[0], "rb") as f:
        data = f.read()
    # Its folder made as need be (a Makefile build does not make an output's folder).
    os.makedirs(os.path.dirname(os.path.abspath(argv[1])), exist_ok=True)
    with open(argv[1], "wb") as f:
        f.write(windows_text(data))


if __name__ == "__main__":
    main()
