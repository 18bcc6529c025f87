#!/usr/bin/env python3
"""Reads a PDF file through qpdf --json (version 2, streams decoded and inlined) and prints what
the tests compare of its first page.

  qpdf_json_probe.py boxes FILE   one line per page box, "/MediaBox [0, 0, 400, 400]", or None
  qpdf_json_probe.py groups FILE  "depth D ids N": the deepest nesting of /TOLK:Group marked
                                  content sections and the number of distinct /GroupID values
                                  they carry, inline or named in the page's /Properties

Usage: qpdf_json_probe.py boxes|groups FILE
"""
import base64
import json
import re
import subprocess
import sys

BOXES = ("/MediaBox", "/CropBox", "/TrimBox", "/BleedBox", "/ArtBox")


def load(path):
    out = subprocess.run(["qpdf", "--json=2", "--json-key=pages", "--json-key=qpdf",
                          "--json-stream-data=inline", "--decode-level=generalized", path],
                         check=True, capture_output=True).stdout
    return json.loads(out)


def resolver(doc):
    objects = doc["qpdf"][1]

    def resolve(value):
        while isinstance(value, str) and re.fullmatch(r"\d+ \d+ R", value):
            entry = objects["obj:" + value]
            value = entry.get("value", entry.get("stream"))
        return value
    return resolve


def number(v):
    return int(v) if float(v) == int(v) else round(float(v), 3)


def boxes(doc):
    resolve = resolver(doc)
    page = resolve(doc["pages"][0]["object"])
    for key in BOXES:
        box = resolve(page.get(key))
        print(key, [number(resolve(v)) for v in box] if box is not None else None)


MARK = re.compile(rb"/TOLK:Group\s*(<<.*?>>|/[^\s/<>\[\]()]+)\s*BDC|\bEMC\b", re.S)


def groups(doc):
    resolve = resolver(doc)
    page = resolve(doc["pages"][0]["object"])
    contents = resolve(page["/Contents"])
    streams = contents if isinstance(contents, list) else [page["/Contents"]]
    data = b""
    for ref in streams:
        stream = resolve(ref)
        data += base64.b64decode(stream["data"]) + b"\n"
    data = re.sub(rb"\((?:\\.|[^\\)])*\)", b"()", data)
    properties = resolve(resolve(page.get("/Resources", {})).get("/Properties", {})) or {}
    depth, deepest, ids = 0, 0, set()
    for m in MARK.finditer(data):
        if m.group(0) == b"EMC":
            depth = max(depth - 1, 0)
            continue
        operand = m.group(1)
        if operand.startswith(b"<<"):
            found = re.search(rb"/GroupID\s*(/[0-9A-Za-z#]+)", operand)
            gid = found.group(1).decode() if found else None
        else:
            gid = resolve(resolve(properties.get(operand.decode())).get("/GroupID"))
        assert gid is not None and re.fullmatch(r"/[0-9a-f]{32}", gid), gid
        ids.add(gid)
        depth += 1
        deepest = max(deepest, depth)
    print("depth %d ids %d" % (deepest, len(ids)))


{"boxes": boxes, "groups": groups}[sys.argv[1]](load(sys.argv[2]))
