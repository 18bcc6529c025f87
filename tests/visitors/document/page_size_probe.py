#!/usr/bin/env python3
"""Prints, for each file given, a line "# FILE" and then, per page, the width and height of its
media box as the page is displayed (scaled by its /UserUnit) in portrait form, as pikepdf reads
the page dictionaries: "w h", or "none" for a page without a readable media box; "error" alone
when the file does not open.

Usage: page_size_probe.py FILE...
"""
import sys

import pikepdf


def inherited(page, key):
    node, depth = page, 0
    while node is not None and depth < 64:
        if key in node:
            return node[key]
        node, depth = node.get("/Parent"), depth + 1
    return None


def sizes(path):
    try:
        pdf = pikepdf.open(path)
        pages = list(pdf.pages)
    except Exception:
        return ["error"]
    lines = []
    for page in pages:
        try:
            box = [float(v) for v in inherited(page.obj, "/MediaBox")]
            unit = float(page.obj.get("/UserUnit", 1))
            if len(box) != 4 or not unit > 0:
                raise ValueError
            width = abs(box[2] - box[0]) * unit
            height = abs(box[3] - box[1]) * unit
            lines.append("%.6f %.6f" % (min(width, height), max(width, height)))
        except Exception:
            lines.append("none")
    return lines


for path in sys.argv[1:]:
    print("# " + path)
    for line in sizes(path):
        print(line)
