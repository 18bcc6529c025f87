#!/usr/bin/env python3
"""Writes the fixtures of the offset-path tests into a folder (argument 1) with pikepdf, a writer
other than ours; each page is 400 by 400 points and holds one filled path unless said.

square.pdf: the square 100 100 100 100.
star.pdf: a five-pointed star of one self-crossing sub-path around (200, 200), filled even-odd.
ell.pdf: an L of six corners (100, 100), (250, 100), (250, 160), (160, 160), (160, 300), (100, 300).
thin.pdf: the rectangle 100 200 200 4.
line.pdf: a stroked line from (100, 100) to (300, 300).
form.pdf: a form drawn at (50, 50) holding the square 100 100 100 100.

Usage: make_offset_fixtures.py OUT_FOLDER
"""
import math
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]


def write(name, content, form=None):
    pdf = pikepdf.new()
    resources = Dictionary()
    if form is not None:
        resources.XObject = Dictionary(Fm0=pdf.make_stream(form, Type=Name.XObject,
                                                           Subtype=Name.Form,
                                                           BBox=Array([0, 0, 400, 400])))
    page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 400, 400]), Resources=resources)
    page.Contents = pdf.make_stream(content)
    pdf.pages.append(pikepdf.Page(page))
    pdf.save(os.path.join(OUT, name))


star = []
for i in range(5):
    a = math.pi / 2 + i * 4 * math.pi / 5
    star.append("%.4f %.4f %s" % (200 + 100 * math.cos(a), 200 + 100 * math.sin(a),
                                  "m" if i == 0 else "l"))
write("square.pdf", b"100 100 100 100 re f\n")
write("star.pdf", (" ".join(star) + " h f*\n").encode())
write("ell.pdf", b"100 100 m 250 100 l 250 160 l 160 160 l 160 300 l 100 300 l h f\n")
write("thin.pdf", b"100 200 200 4 re f\n")
write("line.pdf", b"100 100 m 300 300 l S\n")
write("form.pdf", b"q 1 0 0 1 50 50 cm /Fm0 Do Q\n", b"100 100 100 100 re f\n")
