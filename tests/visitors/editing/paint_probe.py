#!/usr/bin/env python3
"""Prints how each page of a PDF file paints, as pikepdf reads it, the pages separated by " | ":
one word per painting step in content order, forms drawn with Do entered in place. A path gives its painting operator ("s",
"b" and "b*" read as "S", "B" and "B*"), preceded by "W " or "W* " for a clip; a text showing
operator gives "Tr" and the text rendering mode in force; a form gives "form" and, when it is
a knockout transparency group, "form-knockout", before its own steps and "end" after them; an
image drawn with Do or inline gives "image", a stencil mask "mask"; a shading operator "sh".

Usage: paint_probe.py FILE
"""
import sys

import pikepdf

PAINTING = {"S": "S", "s": "S", "f": "f", "F": "f", "f*": "f*", "B": "B", "B*": "B*",
            "b": "B", "b*": "B*", "n": "n"}
SHOWING = {"Tj", "TJ", "'", '"'}


def steps(stream, resources, out):
    clip = ""
    mode = 0
    modes = []
    for operands, operator in pikepdf.parse_content_stream(stream):
        op = str(operator)
        if op in ("W", "W*"):
            clip = op + " "
        elif op in PAINTING:
            out.append(clip + PAINTING[op])
            clip = ""
        elif op == "q":
            modes.append(mode)
        elif op == "Q" and modes:
            mode = modes.pop()
        elif op == "Tr":
            mode = int(operands[0])
        elif op in SHOWING:
            out.append("Tr%d" % mode)
        elif op == "sh":
            out.append("sh")
        elif op == "INLINE IMAGE":
            image = operands[0]
            out.append("mask" if image.obj.get("/ImageMask", image.obj.get("/IM", False))
                       else "image")
        elif op == "Do":
            xobject = resources.XObject[operands[0]]
            if xobject.get("/Subtype") == "/Image":
                out.append("mask" if xobject.get("/ImageMask", False) else "image")
                continue
            if xobject.get("/Subtype") != "/Form":
                continue
            group = xobject.get("/Group")
            knockout = group is not None and bool(group.get("/K", False))
            out.append("form-knockout" if knockout else "form")
            steps(xobject, xobject.get("/Resources", resources), out)
            out.append("end")


pdf = pikepdf.open(sys.argv[1])
pages = []
for page in pdf.pages:
    out = []
    steps(page, page.Resources, out)
    pages.append(" ".join(out))
print(" | ".join(pages))
