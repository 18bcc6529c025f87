#!/usr/bin/env python3
"""Writes the fixtures of the fill and stroke edits into a folder (argument 1) with pikepdf, a
writer other than ours. Pages are 200 x 200; each file has one page.

stroked.pdf     a red 10-wide stroke of a square (S)
both-eo.pdf     a square filled blue even-odd and stroked red (B*)
filled.pdf      a blue square filled non-zero (f)
text-fill.pdf   a text "AB" filled (Tr 0)
text-stroke.pdf the text only stroked (Tr 1)
clip.pdf        an even-odd clip (W* n) over a green square filled even-odd (f*)
both.pdf        the square filled blue non-zero and stroked red (B), opaque
both-alpha.pdf  the same with a stroke alpha of 0.5
mixed.pdf       both.pdf's square, then a green square only filled (f)
partial.pdf     one path filled and stroked (B) of the square and an open zigzag below it

Usage: make_fill_stroke_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]


def write(name, content, alpha=False, font=False):
    pdf = pikepdf.new()
    res = Dictionary()
    if alpha:
        res.ExtGState = Dictionary(GS1=Dictionary(Type=Name.ExtGState, CA=0.5))
    if font:
        res.Font = Dictionary(F1=pdf.make_indirect(Dictionary(
            Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Helvetica)))
    page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 200, 200]), Resources=res,
                      Contents=pdf.make_stream(content))
    pdf.pages.append(pikepdf.Page(page))
    pdf.save(os.path.join(OUT, name + ".pdf"))


COLOURS = b"1 0 0 RG 0 0 1 rg 10 w "
write("stroked", b"q " + COLOURS + b"50 50 100 100 re S Q\n")
write("both-eo", b"q " + COLOURS + b"50 50 100 100 re 80 80 40 40 re B* Q\n")
write("filled", b"q " + COLOURS + b"50 50 100 100 re f Q\n")
write("text-fill", b"q 0 0 1 rg 1 0 0 RG BT /F1 80 Tf 0 Tr 20 60 Td (AB) Tj ET Q\n", font=True)
write("text-stroke", b"q 0 0 1 rg 1 0 0 RG BT /F1 80 Tf 1 Tr 20 60 Td (AB) Tj ET Q\n",
      font=True)
write("clip", b"q 30 30 140 140 re 60 60 80 80 re W* n 0 1 0 rg 20 20 160 160 re "
              b"70 70 60 60 re f* Q\n")
write("both", b"q " + COLOURS + b"50 50 100 100 re B Q\n")
write("both-alpha", b"q /GS1 gs " + COLOURS + b"50 50 100 100 re B Q\n", alpha=True)
write("mixed", b"q " + COLOURS + b"50 50 100 100 re B Q q 0 1 0 rg 10 10 20 20 re f Q\n")
write("partial", b"q " + COLOURS + b"50 50 100 100 re 20 10 m 100 40 l 180 10 l B Q\n")
