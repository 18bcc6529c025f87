#!/usr/bin/env python3
"""Writes the fixtures of the page-box change tests into a folder (argument 1) with pikepdf, a
writer other than ours: boxes near a given size, pages to mirror, A4 and A3 pages, turned pages,
filled rectangles to take a bounding box of, and a page whose content is moved with the expected
result drawn by pikepdf.

Usage: make_page_box_change_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]
LINE = b"10 10 m 190 90 l S\n"
# Two filled rectangles: together [50 100 300 400].
RECTS = b"0 0 1 rg 100 100 200 150 re f 1 0 0 rg 50 300 100 100 re f\n"
# An asymmetric drawing, to see where the content went.
DRAWING = b"0 0 1 rg 40 60 m 300 60 l 40 500 l f 1 0 0 rg 400 600 120 80 re f\n"


def write(name, pages, content=LINE):
    pdf = pikepdf.new()
    for media, entries in pages:
        page = Dictionary(Type=Name.Page, MediaBox=Array(media), Resources=Dictionary(),
                          Contents=pdf.make_stream(content))
        for key, value in entries.items():
            page[Name("/" + key)] = Array(value) if isinstance(value, list) else value
        pdf.pages.append(pikepdf.Page(page))
    pdf.save(os.path.join(OUT, name))


PAGE = [0, 0, 600, 800]
# 1: a trim box 0.05 wider than letter size; 2: no trim box.
write("near.pdf", [([0, 0, 620, 800], {"TrimBox": [0, 0, 612.05, 792]}), (PAGE, {})])
write("two.pdf", [(PAGE, {}), (PAGE, {})])
write("a4a3.pdf", [([0, 0, 595, 842], {}), ([0, 0, 1191, 842], {})])
# The same size in portrait form.
write("same.pdf", [(PAGE, {}), ([0, 0, 800, 600], {})])
write("one.pdf", [(PAGE, {})])
# A trim box, a bleed box reaching beyond the media box, and filled rectangles.
write("boxes.pdf", [(PAGE, {"TrimBox": [20, 20, 580, 780], "BleedBox": [10, -10, 590, 790]})],
      content=RECTS)
write("turned.pdf", [(PAGE, {"Rotate": 90})])
write("move.pdf", [(PAGE, {})], content=DRAWING)
# What moving the content by (50, 50) inside a media box grown to 700 x 900 gives.
write("moved-expected.pdf", [([0, 0, 700, 900], {})],
      content=b"q 1 0 0 1 50 50 cm\n" + DRAWING + b"Q\n")
# The same content in the grown media box, not moved.
write("grown-expected.pdf", [([0, 0, 700, 900], {})], content=DRAWING)
# What shrinking the content into a media box of half the size gives.
write("shrunk-expected.pdf", [([0, 0, 300, 400], {})],
      content=b"q 0.5 0 0 0.5 0 0 cm\n" + DRAWING + b"Q\n")
# Moved by (100, 100): kept at the upper-right corner of the grown box.
write("cornered-expected.pdf", [([0, 0, 700, 900], {})],
      content=b"q 1 0 0 1 100 100 cm\n" + DRAWING + b"Q\n")
