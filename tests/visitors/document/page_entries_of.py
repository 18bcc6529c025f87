#!/usr/bin/env python3
"""Prints the boxes and the rotation of each page of a PDF file as qpdf reads them
(qpdf --json=2), one line per entry: "PAGE KEY VALUES...", pages from 1, a key inherited from
the page tree under its own name. The entries are /MediaBox, /CropBox, /BleedBox, /TrimBox,
/ArtBox and /Rotate.

Usage: page_entries_of.py FILE
"""
import json
import subprocess
import sys

KEYS = ["/MediaBox", "/CropBox", "/BleedBox", "/TrimBox", "/ArtBox", "/Rotate"]
INHERITED = {"/MediaBox", "/CropBox", "/Rotate"}

data = json.loads(subprocess.run(["qpdf", "--json=2", "--json-key=pages", "--json-key=qpdf",
                                  sys.argv[1]], check=True, capture_output=True).stdout)
objects = data["qpdf"][1]


def resolve(value):
    while isinstance(value, str) and value.endswith(" R"):
        value = objects["obj:" + value].get("value")
    return value


for number, page in enumerate(data["pages"], 1):
    node = resolve(page["object"])
    own = node
    for key in KEYS:
        value, walk = None, own
        while walk is not None:
            if key in walk:
                value = resolve(walk[key])
                break
            if key not in INHERITED or "/Parent" not in walk:
                break
            walk = resolve(walk["/Parent"])
        if value is None:
            continue
        values = [resolve(v) for v in value] if isinstance(value, list) else [value]
        print(number, key, " ".join(repr(float(v)) for v in values))
