#!/usr/bin/env python3
"""Writes the fixtures of the page-splitting tests into a folder (argument 1) with pikepdf, a
writer other than ours.

Usage: make_split_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]
# A landscape sheet: the trim box 9 points inside the media box on the left and right, the
# bleed box 4 inside; a blue rectangle and a red one on each half, a line across the cut.
WIDE = [0, 0, 400, 200]
WIDE_BOXES = {"TrimBox": [9, 10, 391, 190], "BleedBox": [4, 5, 396, 195]}
WIDE_ART = (b"0 0 1 rg 20 20 100 60 re f 1 0 0 rg 250 100 120 70 re f "
            b"0 g 4 w 50 150 m 350 30 l S\n")
TALL = [0, 0, 200, 400]
TALL_BOXES = {"TrimBox": [10, 9, 190, 391]}
TALL_ART = b"0 0 1 rg 20 20 60 100 re f 1 0 0 rg 100 250 70 120 re f\n"


def write(name, pages):
    pdf = pikepdf.new()
    for media, content, entries in pages:
        d = Dictionary(Type=Name.Page, MediaBox=Array(media), Resources=Dictionary(),
                       Contents=pdf.make_stream(content))
        for key, value in entries.items():
            if key == "Annots":
                d.Annots = pdf.make_indirect(Array([pdf.make_indirect(Dictionary(
                    Type=Name.Annot, Subtype=Name.Square, Rect=Array([30, 30, 80, 80]),
                    C=Array([0, 1, 0])))]))
            else:
                d[Name("/" + key)] = Array(value) if isinstance(value, list) else value
        pdf.pages.append(pikepdf.Page(d))
    pdf.save(os.path.join(OUT, name))


# 1 with an annotation, 2 without.
write("split.pdf", [(WIDE, WIDE_ART, dict(WIDE_BOXES, Annots=True)), (WIDE, WIDE_ART, WIDE_BOXES)])
# 1 turned by 180, 2 turned by 90.
write("turned.pdf", [(WIDE, WIDE_ART, dict(WIDE_BOXES, Rotate=180)),
                     (WIDE, WIDE_ART, dict(WIDE_BOXES, Rotate=90))])
write("portrait.pdf", [(TALL, TALL_ART, TALL_BOXES)])
