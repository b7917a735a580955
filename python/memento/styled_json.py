"""JSON laid out as the bills and the components' list have always been written: keys sorted, two spaces
an indent, "key" : value, and each object or long array on lines of its own."""

import json

# An array whose one-line form would reach this width, or that holds an object or array, takes a line an item.
_WIDTH = 74


def _scalar(value):
    return json.dumps(value, ensure_ascii=True)


def _one_line(items):
    """The array on one line, "[ a, b ]", or None when it goes on lines of its own."""
    if len(items) * 3 >= _WIDTH or any(isinstance(item, (dict, list)) and item for item in items):
        return None
    parts = [_scalar(item) if not isinstance(item, (dict, list)) else ("{}" if isinstance(item, dict) else "[]")
             for item in items]
    if 4 + (len(parts) - 1) * 2 + sum(len(part) for part in parts) >= _WIDTH:
        return None
    return "[ " + ", ".join(parts) + " ]"


def dumps(value):
    """value as that layout, without a final newline. A value after a key that is a non-empty object or a
    multi-line array starts on the next line, at the key's indent, the key's line ending in ": "."""
    out = []

    def write(item, indent, fresh):
        # fresh: the line is indented already, so the value begins where it stands.
        pad = "  " * indent
        if isinstance(item, dict) and item:
            out.append(("" if fresh else "\n" + pad) + "{")
            keys = sorted(item)
            for n, key in enumerate(keys):
                out.append("\n" + "  " * (indent + 1) + _scalar(key) + " : ")
                write(item[key], indent + 1, False)
                if n + 1 < len(keys):
                    out.append(",")
            out.append("\n" + pad + "}")
        elif isinstance(item, list) and item:
            line = _one_line(item)
            if line is not None:
                out.append(line)
                return
            out.append(("" if fresh else "\n" + pad) + "[")
            for n, element in enumerate(item):
                out.append("\n" + "  " * (indent + 1))
                write(element, indent + 1, True)
                if n + 1 < len(item):
                    out.append(",")
            out.append("\n" + pad + "]")
        elif isinstance(item, dict):
            out.append("{}")
        elif isinstance(item, list):
            out.append("[]")
        else:
            out.append(_scalar(item))

    write(value, 0, True)
    return "".join(out)
