"""memento.purl against the "build" cases for deb that the purl project publishes with its standard
(tests/types/deb-test.json), and the project's own generic package URLs."""

import unittest

from memento import purl


class DebPurlTest(unittest.TestCase):
    def test_published_cases(self):
        # Catches a purl that is not the canonical one: a "+" left unencoded, qualifiers out of order.
        cases = [
            ("debian", "curl", "7.50.3-1", {"arch": "i386", "distro": "jessie"},
             "pkg:deb/debian/curl@7.50.3-1?arch=i386&distro=jessie"),
            ("debian", "dpkg", "1.19.0.4", {"arch": "amd64", "distro": "stretch"},
             "pkg:deb/debian/dpkg@1.19.0.4?arch=amd64&distro=stretch"),
            ("ubuntu", "dpkg", "1.19.0.4", {"arch": "amd64"}, "pkg:deb/ubuntu/dpkg@1.19.0.4?arch=amd64"),
            ("debian", "attr", "1:2.4.47-2", {"arch": "source"}, "pkg:deb/debian/attr@1:2.4.47-2?arch=source"),
            ("debian", "attr", "1:2.4.47-2+b1", {"arch": "amd64"},
             "pkg:deb/debian/attr@1:2.4.47-2%2Bb1?arch=amd64"),
            # Qualifiers given out of order come out sorted by key.
            ("debian", "curl", "7.50.3-1", {"distro": "jessie", "arch": "i386"},
             "pkg:deb/debian/curl@7.50.3-1?arch=i386&distro=jessie"),
        ]
        for namespace, name, version, qualifiers, expected in cases:
            with self.subTest(expected=expected):
                self.assertEqual(purl.deb(namespace, name, version, qualifiers), expected)

    def test_generic(self):
        # Catches the project's own package URL in another type or form than the Debian ones.
        self.assertEqual(purl.generic("memento-demos", "switchsave", "1.3.1+local"),
                         "pkg:generic/memento-demos/switchsave@1.3.1%2Blocal")

    def test_refuses_what_no_debian_name_holds(self):
        # Catches a purl made of a part it would have to percent-encode, which a Debian name never needs.
        for name in ("cur l", "curl/x", "curl?x"):
            with self.subTest(name=name), self.assertRaises(ValueError):
                purl.deb("debian", name, "1.0")


if __name__ == "__main__":
    unittest.main()
