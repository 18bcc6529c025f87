#!/usr/bin/env python3
"""Writes the fixtures of the page-box fix tests (moving, removing and normalising boxes, setting
the rotation) into a folder (argument 1) with pikepdf, a writer other than ours.

Usage: make_page_box_fix_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]
SQUARE = [0, 0, 200, 200]
# A diagonal line, so that every page has something to draw.
LINE = b"10 10 m 190 90 l S\n"


def write(name, pages):
    pdf = pikepdf.new()
    for media, entries in pages:
        page = Dictionary(Type=Name.Page, MediaBox=Array(media), Resources=Dictionary(),
                          Contents=pdf.make_stream(LINE))
        for key, value in entries.items():
            page[Name("/" + key)] = Array(value) if isinstance(value, list) else value
        pdf.pages.append(pikepdf.Page(page))
    pdf.save(os.path.join(OUT, name))


write("move.pdf", [
    # 1: a bleed box 10 points up and right of the media box's corner.
    (SQUARE, {"BleedBox": [10, 10, 110, 110]}),
    # 2: a bleed box half a thousandth off the corner.
    (SQUARE, {"BleedBox": [0.0005, 0, 100, 100]}),
    # 3: landscape, turned by 90, with trim and bleed boxes.
    ([0, 0, 200, 100], {"Rotate": 90, "TrimBox": [10, 20, 60, 50], "BleedBox": [5, 5, 195, 95]}),
    # 4: no box but the media box.
    (SQUARE, {}),
])

write("remove.pdf", [
    (SQUARE, {"CropBox": [5, 5, 195, 195], "TrimBox": [10, 10, 190, 190],
              "BleedBox": [7, 7, 193, 193], "ArtBox": [20, 20, 180, 180]}),
    (SQUARE, {}),
])

write("normalize.pdf", [
    # 1: a crop box beyond the media box, a trim box wholly outside it, a bleed box of no width,
    # an art box inside.
    (SQUARE, {"CropBox": [-10, -10, 300, 300], "TrimBox": [300, 300, 400, 400],
              "BleedBox": [50, 0, 50, 100], "ArtBox": [10, 10, 100, 100]}),
    # 2: every box inside the media box.
    (SQUARE, {"CropBox": [0, 0, 200, 200], "TrimBox": [10, 10, 190, 190]}),
    # 3: a trim box of no height inside the media box, a bleed box across its right edge.
    (SQUARE, {"TrimBox": [10, 50, 100, 50], "BleedBox": [150, -5, 250, 205]}),
])

write("rotate.pdf", [
    (SQUARE, {}),
    (SQUARE, {"Rotate": 90}),
    (SQUARE, {"Rotate": 450}),
    (SQUARE, {"Rotate": -270}),
])
