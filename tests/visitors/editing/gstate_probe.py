#!/usr/bin/env python3
"""Prints, for each path a file's first page paints, in content order, the black generation,
halftone frequency and transfer in force as pikepdf reads the content: the "gs" dictionaries
set them, "q" and "Q" save and restore them. One line per painted path:
"BG <N or none> HT <frequency or none> TR <N, Identity or none>"; a halftone /Default (the
device's) reads as none, as no halftone does.

Usage: gstate_probe.py FILE
"""
import sys

import pikepdf

PAINTING = {"S", "s", "f", "F", "f*", "B", "B*", "b", "b*"}


def function(value):
    if value is None:
        return "none"
    if isinstance(value, pikepdf.Name):
        return str(value)[1:]
    if isinstance(value, pikepdf.Array):
        return "[" + " ".join(function(v) for v in value) + "]"
    return "N%g" % float(value.N)


def halftone(value):
    if value is None or (isinstance(value, pikepdf.Name) and value == pikepdf.Name.Default):
        return "none"
    return "%g" % float(value.Frequency)


pdf = pikepdf.open(sys.argv[1])
page = pdf.pages[0]
states = page.Resources.get("/ExtGState", {})
state = {"BG": "none", "HT": "none", "TR": "none"}
stack = []
for operands, operator in pikepdf.parse_content_stream(page):
    op = str(operator)
    if op == "q":
        stack.append(dict(state))
    elif op == "Q" and stack:
        state = stack.pop()
    elif op == "gs":
        gs = states[str(operands[0])]
        if "/BG" in gs:
            state["BG"] = function(gs.BG)
        if "/HT" in gs:
            state["HT"] = halftone(gs.HT)
        if "/TR" in gs:
            state["TR"] = function(gs.TR)
    elif op in PAINTING:
        print("BG %s HT %s TR %s" % (state["BG"], state["HT"], state["TR"]))
