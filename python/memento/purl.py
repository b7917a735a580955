"""Package URLs, in their canonical form, for the bills of materials: of Debian packages, and of the
project's own package and programs."""

import re

_PART = re.compile(r"^[A-Za-z0-9.~:+-]+$")
_KEY = re.compile(r"^[a-z_]+$")


def _purl(kind, namespace, name, version, qualifiers):
    qualifiers = qualifiers or {}
    for key in qualifiers:
        if not _KEY.match(key):
            raise ValueError(f"purl qualifier key '{key}' is not lower-case letters and _")
    for part in (namespace, name, version, *qualifiers.values()):
        if not _PART.match(part):
            raise ValueError(f"'{part}' is not a Debian name, version or architecture, as a purl needs")

    def encode(text):
        return text.replace("+", "%2B")

    purl = f"pkg:{kind}/{encode(namespace)}/{encode(name)}@{encode(version)}"
    if qualifiers:
        purl += "?" + "&".join(f"{key}={encode(qualifiers[key])}" for key in sorted(qualifiers))
    return purl


def deb(namespace, name, version, qualifiers=None):
    """pkg:deb/NAMESPACE/NAME@VERSION?KEY=VALUE&..., the qualifiers sorted by key and every "+" (which a
    Debian name or version may hold, as in "1:2.4.47-2+b1") written "%2B", as the canonical form asks.
    Raises ValueError for a part that a Debian name, version or architecture cannot be, or a bad key."""
    return _purl("deb", namespace, name, version, qualifiers)


def generic(project, name, version):
    """pkg:generic/PROJECT/NAME@VERSION, in the form and with the refusals of deb; the package itself is
    NAME PROJECT."""
    return _purl("generic", project, name, version, None)
