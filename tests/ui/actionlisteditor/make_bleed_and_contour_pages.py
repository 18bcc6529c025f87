#!/usr/bin/env python3
"""Writes the pages of the editor runs of the bleed and contour panes into a folder (argument 1)
with pikepdf, a writer other than ours. Every page is 400 by 400 points.

bleed.pdf: trim box (50, 50)-(350, 350), bleed box 3 mm beyond it on every side; a grey
  rectangle that fills the trim box and ends at it.
triangle.pdf: the filled triangle (100, 100), (300, 100), (200, 250).
gaps.pdf: two black strokes 2 points wide that make a square ring with two gaps below 1 point:
  A from (100, 100) over (200, 100) to (200, 200), B from (199.5, 200) over (100, 200) to
  (100, 100.6).

Usage: make_bleed_and_contour_pages.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]
MM3 = 3 * 72 / 25.4


def write(name, content, trim=None, bleed=None):
    pdf = pikepdf.new()
    page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 400, 400]), Resources=Dictionary())
    if trim is not None:
        page.TrimBox = Array(trim)
    if bleed is not None:
        page.BleedBox = Array(bleed)
    page.Contents = pdf.make_stream(content)
    pdf.pages.append(pikepdf.Page(page))
    pdf.save(os.path.join(OUT, name))


TRIM = [50, 50, 350, 350]
write("bleed.pdf", b"0.2 g 50 50 300 300 re f\n", TRIM,
      [TRIM[0] - MM3, TRIM[1] - MM3, TRIM[2] + MM3, TRIM[3] + MM3])
write("triangle.pdf", b"0 g 100 100 m 300 100 l 200 250 l h f\n")
write("gaps.pdf", b"q 0 G 2 w 100 100 m 200 100 l 200 200 l S\n"
      b"199.5 200 m 100 200 l 100 100.6 l S Q\n")
