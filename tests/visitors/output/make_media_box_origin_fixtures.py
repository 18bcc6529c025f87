#!/usr/bin/env python3
"""Writes the fixtures of the media-box origin tests into a folder (argument 1) with pikepdf, a
writer other than ours: media boxes at the origin, a thousandth off it and away from it, and a
page away from the origin whose content includes a placed form.

Usage: make_media_box_origin_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]
LINE = b"10 10 m 190 90 l S\n"
DRAWING = (b"0 0 1 rg 40 60 m 300 60 l 40 500 l f\n"
           b"1 0 0 rg 400 600 120 80 re f\n"
           b"q 1 0 0 1 350 150 cm /F0 Do Q\n")


def write(name, pages, content=LINE, with_form=False):
    pdf = pikepdf.new()
    resources = Dictionary()
    if with_form:
        form = pdf.make_stream(b"0 0.6 0 rg 0 0 m 100 0 l 0 40 l f\n")
        form.Type = Name.XObject
        form.Subtype = Name.Form
        form.BBox = Array([0, 0, 100, 60])
        resources = Dictionary(XObject=Dictionary(F0=form))
    for media, entries in pages:
        page = Dictionary(Type=Name.Page, MediaBox=Array(media), Resources=resources,
                          Contents=pdf.make_stream(content))
        for key, value in entries.items():
            page[Name("/" + key)] = Array(value) if isinstance(value, list) else value
        pdf.pages.append(pikepdf.Page(page))
    pdf.save(os.path.join(OUT, name))


write("origins.pdf", [([0, 0, 595, 842], {}), ([0.0005, 0, 595, 842], {}),
                      ([10, 10, 605, 852], {})])
write("away.pdf", [
    # 1: away from the origin, with a crop box.
    ([10, 20, 605, 862], {"CropBox": [15, 25, 600, 857]}),
    # 2: at the origin already, with a trim box.
    ([0, 0, 595, 842], {"TrimBox": [20, 30, 575, 812]}),
], content=DRAWING, with_form=True)
