#!/usr/bin/env python3
"""Prints the ExtGState resources of the first page of a PDF file as qpdf --json reads them,
one line per resource: "<name> <<key value ...>>" with the keys sorted, names as /Name,
numbers without a needless fraction, arrays as [...], dictionaries as <<...>>, streams as
stream<<...>> (without the storage entries Length, Filter and DecodeParms), and indirect objects followed three levels deep (deeper ones print as "ref").
Usage: show_extgstates.py <file>"""
import json
import re
import subprocess
import sys

REF = re.compile(r"^(\d+) (\d+) R$")


def main():
    out = subprocess.run(["qpdf", "--json=2", "--json-key=qpdf", "--json-key=pages",
                          sys.argv[1]],
                         check=True, capture_output=True, text=True).stdout
    data = json.loads(out)
    objects = data["qpdf"][1]

    def deref(value):
        if isinstance(value, str):
            m = REF.match(value)
            if m:
                entry = objects.get("obj:%s %s R" % (m.group(1), m.group(2)), {})
                return entry.get("value", entry.get("stream")), True
        return value, False

    def show(value, depth):
        value, indirect = deref(value)
        if indirect and depth > 3:
            return "ref"
        if isinstance(value, bool):
            return "true" if value else "false"
        if isinstance(value, (int, float)):
            if float(value).is_integer():
                return str(int(value))
            return repr(float(value))
        if isinstance(value, str):
            return value
        if isinstance(value, list):
            return "[" + " ".join(show(v, depth + 1) for v in value) + "]"
        if isinstance(value, dict):
            if "dict" in value:
                entries = {k: v for k, v in value["dict"].items() 
                           if k not in ("/Length", "/Filter", "/DecodeParms")}
                return "stream" + show(entries, depth)
            return "<<" + " ".join(k[1:] + " " + show(value[k], depth + 1)
                                   for k in sorted(value)) + ">>"
        return "null"

    page = deref(data["pages"][0]["object"])[0]
    resources = deref(page["/Resources"])[0]
    ext = deref(resources.get("/ExtGState", {}))[0]
    for name in sorted(ext):
        print(name[1:] + " " + show(ext[name], 1))


main()
