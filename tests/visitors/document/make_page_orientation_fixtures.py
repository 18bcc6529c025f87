#!/usr/bin/env python3
"""Writes the fixtures of the page orientation and rotation tests into a folder (argument 1)
with pikepdf, a writer other than ours: pages of every orientation by media and trim box, turned
and unturned, and pages whose /Rotate is to be baked into boxes and content.

Usage: make_page_orientation_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]
# A diagonal line, so that every page has something to draw.
LINE = b"10 10 m 190 90 l S\n"


def write(name, pages, content=LINE, resources=None):
    pdf = pikepdf.new()
    for media, entries in pages:
        page = Dictionary(Type=Name.Page, MediaBox=Array(media),
                          Resources=resources(pdf) if resources else Dictionary(),
                          Contents=pdf.make_stream(content))
        for key, value in entries.items():
            page[Name("/" + key)] = Array(value) if isinstance(value, list) else value
        pdf.pages.append(pikepdf.Page(page))
    pdf.save(os.path.join(OUT, name))


PORTRAIT = [0, 0, 200, 300]
LANDSCAPE = [0, 0, 300, 200]

write("orient.pdf", [
    # 1: portrait.
    (PORTRAIT, {}),
    # 2: landscape.
    (LANDSCAPE, {}),
    # 3: a landscape media box turned by 90: shown portrait.
    (LANDSCAPE, {"Rotate": 90}),
    # 4: square.
    ([0, 0, 200, 200], {}),
    # 5: square by the media box, portrait by the trim box.
    ([0, 0, 300, 300], {"TrimBox": [10, 10, 110, 210]}),
    # 6: portrait by the media box; the trim box reaches beyond it and, cut to it, is landscape.
    (PORTRAIT, {"TrimBox": [0, 0, 250, 100]}),
])

# Three portrait and three landscape pages.
write("even.pdf", [(PORTRAIT, {}), (LANDSCAPE, {}), (PORTRAIT, {}), (LANDSCAPE, {}),
                   (LANDSCAPE, {}), (PORTRAIT, {})])

# Landscape and square pages only.
write("landscape.pdf", [(LANDSCAPE, {}), ([0, 0, 100, 100], {}), (LANDSCAPE, {"Rotate": 180})])

write("single.pdf", [(PORTRAIT, {})])

write("rotations.pdf", [([0, 0, 200, 200], {})] +
      [([0, 0, 200, 200], {"Rotate": r}) for r in (-90, 270, 90, 630, 180)])

# Pages whose rotation is to be applied: an asymmetric drawing, and a form placed off the centre
# whose own drawing is asymmetric too, so that a wrong turn or shift shows in a render.
DRAWING = (b"0 0 1 rg 40 60 m 300 60 l 40 500 l f\n"
           b"1 0 0 rg 400 600 120 80 re f\n"
           b"q 1 0 0 1 350 150 cm /F0 Do Q\n")


def form_resources(pdf):
    form = pdf.make_stream(b"0 0.6 0 rg 0 0 m 100 0 l 0 40 l f 0 0 0 RG 2 w 0 0 m 100 60 l S\n")
    form.Type = Name.XObject
    form.Subtype = Name.Form
    form.BBox = Array([0, 0, 100, 60])
    return Dictionary(XObject=Dictionary(F0=form))


write("apply.pdf", [
    # 1: turned by 90, with a trim box.
    ([0, 0, 600, 800], {"Rotate": 90, "TrimBox": [10, 20, 110, 220]}),
    # 2: not turned.
    ([0, 0, 600, 800], {}),
    # 3: turned by a whole turn.
    ([0, 0, 600, 800], {"Rotate": 360}),
    # 4 and 5: -90 and 270, the same turn, with a bleed box.
    ([0, 0, 600, 800], {"Rotate": -90, "BleedBox": [0, 0, 300, 400]}),
    ([0, 0, 600, 800], {"Rotate": 270, "BleedBox": [0, 0, 300, 400]}),
    # 6: upside down, the media box off the origin, with a crop box.
    ([50, 50, 650, 850], {"Rotate": 180, "CropBox": [100, 100, 400, 500]}),
], content=DRAWING, resources=form_resources)
