#!/usr/bin/env python3
"""Writes the fixtures of the page-scaling tests into a folder (argument 1) with pikepdf, a
writer other than ours: pages to scale, and the pages a scaling is expected to give where the
content is not scaled about the lower-left corner (the same content under the expected cm).

Usage: make_scale_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]
# Two rectangles of different colours, so that a turn or a mirror would show.
SQUARE_ART = b"0 0 1 rg 10 10 30 20 re f 1 0 0 rg 60 50 30 40 re f\n"
WIDE_ART = b"0 0 1 rg 10 10 60 20 re f 1 0 0 rg 120 50 60 40 re f\n"


def page(pdf, media, content, **entries):
    d = Dictionary(Type=Name.Page, MediaBox=Array(media), Resources=Dictionary(),
                   Contents=pdf.make_stream(content))
    for key, value in entries.items():
        d[Name("/" + key)] = Array(value) if isinstance(value, list) else value
    pdf.pages.append(pikepdf.Page(d))


def write(name, pages):
    pdf = pikepdf.new()
    for media, content, entries in pages:
        page(pdf, media, content, **entries)
    pdf.save(os.path.join(OUT, name))


# 1: a square page; 2: a landscape page turned by 90 (it shows 100 x 200); 3: a crop box of no
# width; 4: a square page with trim and bleed boxes.
write("scale.pdf", [
    ([0, 0, 100, 100], SQUARE_ART, {}),
    ([0, 0, 200, 100], WIDE_ART, {"Rotate": 90}),
    ([0, 0, 100, 100], SQUARE_ART, {"CropBox": [50, 0, 50, 100]}),
    ([0, 0, 100, 100], SQUARE_ART, {"TrimBox": [10, 10, 90, 90], "BleedBox": [5, 5, 95, 95]}),
])
# The square page widened to 200 x 100 with its content kept in size and centred: moved by 50.
write("square-centred.pdf", [([0, 0, 200, 100], b"q 1 0 0 1 50 0 cm " + SQUARE_ART + b"Q\n", {})])
# The square page stretched to 200 x 100, the content with it.
write("square-stretched.pdf", [([0, 0, 200, 100], b"q 2 0 0 1 0 0 cm " + SQUARE_ART + b"Q\n",
                                {})])
