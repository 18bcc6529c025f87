#!/usr/bin/env python3
"""Prints, one line per page of a PDF file, what pikepdf reads of the page's painting: "TR" when
a graphics state the page's content sets with gs holds a transfer function (TR, or a TR2 other
than /Default), else "-"; then every colour operator of the content with its operands, numbers
rounded to three places (for example "k:0.36,0.64,0.84,0.19"), and for each image painted with
Do its decoded samples (for example "Do:92,163,214,0"), followed for an Indexed image by its
palette (":palette:92,163,214,0").

Usage: transfer_state_probe.py FILE
"""
import sys

import pikepdf

pdf = pikepdf.open(sys.argv[1])
COLOUR = {"k", "K", "g", "G", "rg", "RG", "sc", "SC", "scn", "SCN", "cs", "CS"}


def text(operand):
    if isinstance(operand, pikepdf.Name):
        return str(operand)
    return "%.3f" % float(operand)


for page in pdf.pages:
    states = page.obj.get("/Resources", {}).get("/ExtGState", {})
    transfer = False
    parts = []
    for operands, operator in pikepdf.parse_content_stream(page.obj):
        name = str(operator)
        if name == "gs":
            state = states.get(str(operands[0]), {})
            tr2 = state.get("/TR2")
            if "/TR" in state or (tr2 is not None and tr2 != pikepdf.Name.Default):
                transfer = True
        elif name == "Do":
            image = page.obj.Resources.XObject[str(operands[0])]
            entry = "Do:" + ",".join(str(b) for b in image.read_bytes())
            space = image.get("/ColorSpace")
            if isinstance(space, pikepdf.Array) and str(space[0]) == "/Indexed":
                lookup = space[3]
                data = lookup.read_bytes() if isinstance(lookup, pikepdf.Stream) else bytes(lookup)
                entry += ":palette:" + ",".join(str(b) for b in data)
            parts.append(entry)
        elif name in COLOUR:
            parts.append(name + ":" + ",".join(text(o) for o in operands))
    print(" ".join(["TR" if transfer else "-"] + parts))
