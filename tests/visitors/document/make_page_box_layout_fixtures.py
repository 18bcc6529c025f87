#!/usr/bin/env python3
"""Writes the fixtures of the page-box layout tests into a folder (argument 1) with pikepdf, a
writer other than ours: pages with production boxes for screen viewing, pages whose bleed box
lies 8.5 or 7.5 points beyond the trim box (one of them turned), a page without a bleed box and
a crop box off the media box, a tight media box, a page with /UserUnit 2, and pages for the
PDF/X box nesting.

Usage: make_page_box_layout_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]
LETTER = [0, 0, 612, 792]
TRIM = [100, 100, 500, 700]


def write(name, pages):
    pdf = pikepdf.new()
    for media, entries in pages:
        page = Dictionary(Type=Name.Page, MediaBox=Array(media), Resources=Dictionary(),
                          Contents=pdf.make_stream(b"10 10 m 190 90 l S\n"))
        for key, value in entries.items():
            page[Name("/" + key)] = Array(value) if isinstance(value, list) else value
        pdf.pages.append(pikepdf.Page(page))
    pdf.save(os.path.join(OUT, name))


write("screen.pdf", [
    # 1: crop, trim and bleed box.
    (LETTER, {"CropBox": [10, 10, 602, 782], "TrimBox": [20, 20, 592, 772],
              "BleedBox": [15, 15, 597, 777]}),
    # 2: the media box alone.
    (LETTER, {}),
    # 3: an art box, which comes first in the search order, and a trim box.
    (LETTER, {"ArtBox": [50, 50, 300, 300], "TrimBox": [40, 40, 400, 400]}),
])
write("press.pdf", [
    # 1: bleed 8.5 beyond the trim box.
    (LETTER, {"TrimBox": TRIM, "BleedBox": [91.5, 91.5, 508.5, 708.5]}),
    # 2: bleed 7.5 beyond it.
    (LETTER, {"TrimBox": TRIM, "BleedBox": [92.5, 92.5, 507.5, 707.5]}),
    # 3: the same, turned by a quarter.
    (LETTER, {"TrimBox": TRIM, "BleedBox": [92.5, 92.5, 507.5, 707.5], "Rotate": 90}),
    # 4: no bleed box, a crop box 12 points short of the media box.
    (LETTER, {"TrimBox": TRIM, "CropBox": [0, 0, 600, 792]}),
    # 5: a media box only 9 points beyond the bleed box.
    ([0, 0, 520, 720], {"TrimBox": [20, 20, 500, 700], "BleedBox": [11, 11, 509, 709]}),
])
write("press-unit.pdf", [
    (LETTER, {"TrimBox": TRIM, "UserUnit": 2}),
])
write("pdfx.pdf", [
    # 1: trim and art box.
    (LETTER, {"TrimBox": [20, 20, 592, 772], "ArtBox": [30, 30, 582, 762]}),
    # 2: neither trim nor art box.
    (LETTER, {}),
    # 3: a bleed box 5 points beyond the media box.
    (LETTER, {"TrimBox": [20, 20, 592, 772], "BleedBox": [-5, -5, 617, 797]}),
    # 4: a crop box inside the trim box.
    (LETTER, {"TrimBox": [20, 20, 592, 772], "CropBox": [30, 30, 582, 762]}),
])
