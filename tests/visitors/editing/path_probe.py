#!/usr/bin/env python3
"""Prints the paths of a PDF file's first page and of its forms as pikepdf reads them, one line
per painted or clipping path: the content ("page" or the form's resource name), then the path's
sub-paths separated by " | ", each as its construction operators with their operands, then the
painting operator (with "W"/"W*" before it for a clip); "s", "b" and "b*" read as "h" and
"S", "B" and "B*".

Usage: path_probe.py FILE
"""
import sys

import pikepdf

CONSTRUCTION = {"m", "l", "c", "v", "y", "h", "re"}
PAINTING = {"S", "s", "f", "F", "f*", "B", "B*", "b", "b*", "n"}


def number(value):
    text = "%.4f" % float(value)
    return text.rstrip("0").rstrip(".") if "." in text else text


def paths(name, stream, out):
    subpaths, current, clip = [], [], ""
    for operands, operator in pikepdf.parse_content_stream(stream):
        op = str(operator)
        if op in CONSTRUCTION:
            if op in ("m", "re") and current:
                subpaths.append(current)
                current = []
            current.append(" ".join([op] + [number(o) for o in operands]))
            if op == "re":
                subpaths.append(current)
                current = []
        elif op in ("W", "W*"):
            clip = op + " "
        elif op in PAINTING:
            # The closing forms of the painting operators close the last sub-path first.
            if op in ("s", "b", "b*"):
                current.append("h")
                op = {"s": "S", "b": "B", "b*": "B*"}[op]
            if current:
                subpaths.append(current)
            out.append("%s: %s : %s%s" % (name, " | ".join(" ".join(s) for s in subpaths),
                                           clip, op))
            subpaths, current, clip = [], [], ""


pdf = pikepdf.open(sys.argv[1])
page = pdf.pages[0]
lines = []
paths("page", page, lines)
xobjects = page.Resources.get("/XObject", {})
for key in sorted(xobjects.keys()):
    xobject = xobjects[key]
    if xobject.get("/Subtype") == "/Form":
        paths(key[1:], xobject, lines)
print("\n".join(lines))
