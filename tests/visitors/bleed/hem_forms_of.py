#!/usr/bin/env python3
"""Prints the form XObjects a page paints, as qpdf --json reads the file: one line per form, in
painting order, nested forms indented by two spaces under the form that paints them:
  form BBOX MATRIX knockout
with BBOX four numbers, MATRIX six: the form's /Matrix followed by the cm operators in force
where the content that paints it says Do (from the start of that content), and knockout 1 or 0
(the /K of its /Group). The first line is "page N", N the number of objects the page's content paints with Do.
Forms nested deeper than four levels are not listed.

Usage: hem_forms_of.py FILE PAGE
"""
import base64
import json
import re
import subprocess
import sys

DO = re.compile(rb"/([^\s/\[\]()<>{}%]+)\s+Do\b")
TOKEN = re.compile(rb"/[^\s/\[\]()<>{}%]+|[-+]?(?:\d+\.?\d*|\.\d+)|[A-Za-z'\"*]+")


def product(m, n):
    """m followed by n, row vectors."""
    a, b, c, d, e, f = m
    p, q, r, s, t, u = n
    return [a * p + b * r, a * q + b * s, c * p + d * r, c * q + d * s,
            e * p + f * r + t, e * q + f * s + u]


def painted(data):
    """(name, matrix in force) for each Do of the content, in order."""
    ctm = [1, 0, 0, 1, 0, 0]
    saved = []
    operands = []
    found = []
    for token in TOKEN.findall(data):
        if token[:1] == b"/":
            operands.append(token)
        elif token[:1].isdigit() or token[:1] in b"-+.":
            operands.append(float(token))
        elif token == b"q":
            saved.append(ctm)
        elif token == b"Q":
            ctm = saved.pop() if saved else ctm
        elif token == b"cm" and len(operands) >= 6:
            ctm = product([float(v) for v in operands[-6:]], ctm)
        elif token == b"Do" and operands and isinstance(operands[-1], bytes):
            found.append((operands[-1][1:].decode(), ctm))
        if token[:1] != b"/" and not (token[:1].isdigit() or token[:1] in b"-+."):
            operands = []
    return found


def main():
    path, page_number = sys.argv[1], int(sys.argv[2])
    text = subprocess.run(["qpdf", "--json=2", "--json-stream-data=inline",
                           "--decode-level=generalized", path],
                          check=True, capture_output=True).stdout
    qpdf = json.loads(text)["qpdf"]
    objects = qpdf[1]

    def resolve(value):
        while isinstance(value, str) and value.endswith(" R"):
            value = objects.get("obj:" + value, {}).get("value",
                                                        objects.get("obj:" + value, {}))
        return value

    def obj(ref):
        return objects["obj:" + ref]

    def stream_data(ref):
        entry = obj(ref).get("stream", {})
        return base64.b64decode(entry.get("data", ""))

    def dict_of(ref):
        entry = obj(ref)
        return entry["stream"]["dict"] if "stream" in entry else entry["value"]

    def xobjects(resources):
        resources = resolve(resources) or {}
        return resolve(resources.get("/XObject", {})) or {}

    def numbers(value, default):
        value = resolve(value)
        if not isinstance(value, list):
            return default
        return [float(resolve(v)) for v in value]

    lines = []

    def walk(data, resources, depth):
        table = xobjects(resources)
        for name, ctm in painted(data):
            ref = table.get("/" + name)
            if not isinstance(ref, str):
                continue
            d = dict_of(ref)
            if resolve(d.get("/Subtype")) != "/Form":
                continue
            group = resolve(d.get("/Group", {})) or {}
            knock = 1 if resolve(group.get("/K", False)) is True else 0
            bbox = numbers(d.get("/BBox"), [0, 0, 0, 0])
            matrix = product(numbers(d.get("/Matrix"), [1, 0, 0, 1, 0, 0]), ctm)
            lines.append("  " * depth + "form " + " ".join("%.6f" % v for v in bbox + matrix) +
                         " %d" % knock)
            if depth < 4:
                walk(stream_data(ref), d.get("/Resources", {}), depth + 1)

    page_refs = [p["object"] for p in json.loads(text)["pages"]]
    page = dict_of(page_refs[page_number - 1])
    contents = resolve(page.get("/Contents"))
    refs = contents if isinstance(contents, list) else [page.get("/Contents")]
    data = b"\n".join(stream_data(r) for r in refs if isinstance(r, str))
    lines.insert(0, "page %d" % len(DO.findall(data)))
    walk(data, page.get("/Resources", {}), 0)
    print("\n".join(lines))


main()
