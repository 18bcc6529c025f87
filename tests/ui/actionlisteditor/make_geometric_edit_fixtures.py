#!/usr/bin/env python3
"""Writes the fixtures of the geometric-edit pane runs into a folder (argument 1) with pikepdf, a
writer other than ours.

triangle.pdf: a 300 x 300 page with one red filled triangle (50 60) (90 60) (50 90), not symmetric
under a quarter turn, so that its points tell a rotation from its mirror image.
region.pdf: MediaBox [0 0 400 400], TrimBox [50 50 350 350]; five filled rectangles in drawing
order: [60 60 100 100] and [300 300 340 340] inside the trim box, [30 200 80 240] across its left
edge, [360 360 390 390] outside it, [100 340 150 360] across its top edge.
overlap.pdf: a 300 x 300 page with two filled squares [50 50 150 150] and [100 100 200 200].

Usage: make_geometric_edit_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]


def write(name, content, media, trim=None):
    pdf = pikepdf.new()
    page = Dictionary(Type=Name.Page, MediaBox=Array(media),
                      Contents=pdf.make_stream(content), Resources=Dictionary())
    if trim:
        page.TrimBox = Array(trim)
    pdf.pages.append(pikepdf.Page(page))
    pdf.save(os.path.join(OUT, name))


def rect(x0, y0, x1, y1):
    return b"%d %d %d %d re f\n" % (x0, y0, x1 - x0, y1 - y0)


write("triangle.pdf", b"1 0 0 rg 50 60 m 90 60 l 50 90 l h f\n", [0, 0, 300, 300])
write("region.pdf",
      b"0 0 1 rg\n" + rect(60, 60, 100, 100) + rect(300, 300, 340, 340) + rect(30, 200, 80, 240)
      + rect(360, 360, 390, 390) + rect(100, 340, 150, 360),
      [0, 0, 400, 400], [50, 50, 350, 350])
write("overlap.pdf", b"0 1 0 rg\n" + rect(50, 50, 150, 150) + rect(100, 100, 200, 200),
      [0, 0, 300, 300])
