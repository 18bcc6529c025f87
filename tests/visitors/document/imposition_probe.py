#!/usr/bin/env python3
"""Reads an imposed file through `qpdf --json` (stream data inline, decoded) and prints one line
per page: its media, trim and bleed boxes, then each form XObject the page paints as
"L=<n>" or "R=<n>" (left or right of the media box's middle; n is the page the form shows,
read from the red component of its only fill colour with green 0.5) followed by the box the
form's /BBox covers on the page (through its /Matrix and the page's cm operators).
Numbers are printed with three decimals; a box the page lacks prints as "-".

Usage: imposition_probe.py FILE
"""
import base64
import json
import re
import subprocess
import sys

TOKEN = re.compile(rb"/[^\s/\[\]()<>{}%]*|[-+]?(?:\d+\.?\d*|\.\d+)|[A-Za-z'\"*]+|\[|\]|<<|>>")


def load(path):
    out = subprocess.run(["qpdf", "--json", "--json-stream-data=inline",
                          "--decode-level=generalized", path],
                         check=True, capture_output=True).stdout
    j = json.loads(out)
    return j, j["qpdf"][1]


def value(objects, item):
    """The direct value of an item, following "n 0 R" references."""
    seen = 0
    while isinstance(item, str) and item.endswith(" R") and seen < 50:
        entry = objects.get("obj:" + item, {})
        item = entry["value"] if "value" in entry else entry.get("stream", {}).get("dict")
        seen += 1
    return item


def stream_data(objects, ref):
    entry = objects.get("obj:" + ref, {})
    data = entry.get("stream", {}).get("data")
    return base64.b64decode(data) if data else b""


def inherited(objects, page, key):
    node = page
    for _ in range(50):
        if node is None:
            return None
        if key in node:
            return value(objects, node[key])
        node = value(objects, node.get("/Parent"))
    return None


def mul(a, b):
    """a then b, both [a b c d e f]."""
    return [a[0] * b[0] + a[1] * b[2], a[0] * b[1] + a[1] * b[3],
            a[2] * b[0] + a[3] * b[2], a[2] * b[1] + a[3] * b[3],
            a[4] * b[0] + a[5] * b[2] + b[4], a[4] * b[1] + a[5] * b[3] + b[5]]


def apply(m, x, y):
    return m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]


def form_page(objects, form_ref):
    """The page number a form shows: the red of its fill with green 0.5."""
    tokens = TOKEN.findall(stream_data(objects, form_ref))
    for i, token in enumerate(tokens):
        if token == b"rg" and i >= 3 and abs(float(tokens[i - 2]) - 0.5) < 1e-6:
            return str(int(round(float(tokens[i - 3]) * 10)))
    return "?"


def box_text(box):
    if box is None:
        return "-"
    return " ".join("%.3f" % float(v) for v in box)


def placed_forms(objects, page, media):
    resources = inherited(objects, page, "/Resources") or {}
    xobjects = value(objects, resources.get("/XObject")) or {}
    contents = page.get("/Contents")
    refs = contents if isinstance(contents, list) else [contents] if contents else []
    data = b"\n".join(stream_data(objects, r) for r in refs)
    middle = (float(media[0]) + float(media[2])) / 2
    ctm = [1, 0, 0, 1, 0, 0]
    stack = []
    operands = []
    found = []
    for token in TOKEN.findall(data):
        if token in (b"q",):
            stack.append(ctm)
        elif token == b"Q":
            ctm = stack.pop() if stack else [1, 0, 0, 1, 0, 0]
        elif token == b"cm" and len(operands) >= 6:
            ctm = mul([float(v) for v in operands[-6:]], ctm)
        elif token == b"Do" and operands:
            name = operands[-1].decode()
            ref = xobjects.get(name)
            form = value(objects, ref)
            if not isinstance(form, dict) or form.get("/Subtype") != "/Form":
                operands = []
                continue
            matrix = [float(v) for v in value(objects, form.get("/Matrix"))
                      or [1, 0, 0, 1, 0, 0]]
            bbox = [float(v) for v in value(objects, form["/BBox"])]
            total = mul(matrix, ctm)
            corners = [apply(total, x, y) for x in (bbox[0], bbox[2]) for y in (bbox[1], bbox[3])]
            xs = [c[0] for c in corners]
            ys = [c[1] for c in corners]
            placed = [min(xs), min(ys), max(xs), max(ys)]
            side = "L" if (placed[0] + placed[2]) / 2 < middle else "R"
            found.append("%s=%s %s" % (side, form_page(objects, ref), box_text(placed)))
        if token[:1] == b"/" or re.match(rb"^[-+.\d]", token):
            operands.append(token)
        else:
            operands = []
    return found


j, objects = load(sys.argv[1])
for entry in j["pages"]:
    page = value(objects, entry["object"])
    media = inherited(objects, page, "/MediaBox")
    trim = value(objects, page.get("/TrimBox"))
    bleed = value(objects, page.get("/BleedBox"))
    words = ["media " + box_text(media), "trim " + box_text(trim), "bleed " + box_text(bleed)]
    words += placed_forms(objects, page, media)
    print(" | ".join(words))
