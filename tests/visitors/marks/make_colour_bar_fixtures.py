#!/usr/bin/python3
"""Fixtures of the colour-bar select, written by pikepdf into the folder given as the first
argument. Every page is 300 x 300; patches are filled, unstroked squares in CMYK.

  bars.pdf
    page 1  five 14 x 14 squares touching in a row at y 100 (x 50, 64, 78, 92, 106); an 8-point
            text over the row at (55, 104); a 2 x 2 square 3 right of the row (123, 105); a
            10 x 1 bar just below the row (60, 98)
    page 2  two 14 x 14 squares where the row of page 1 begins (x 50, 64, y 100), and a 2 x 2
            square on them (55, 105)
    page 3  five 10 x 10 squares touching in a row at y 100 (x 50 to 90); a 2 x 2 square on
            them (55, 103)
    page 4  a form drawn at (50, 50) holding five 14 x 14 squares from (1, 1) and a 2 x 2 square
            on them at (6, 6); on the page a 2 x 2 square at (56, 56), over the form's row
"""
import os
import sys

import pikepdf
from pikepdf import Dictionary, Name

folder = sys.argv[1]
COLOURS = [b"1 0 0 0", b"0 1 0 0", b"0 0 1 0", b"0 0 0 1", b"0.5 0.5 0 0"]


def row(x0, y0, side, count):
    return b"".join(b"%s k %g %g %g %g re f\n" % (COLOURS[i % 5], x0 + i * side, y0, side, side)
                    for i in range(count))


def square(x, y, side=2):
    return b"0 0 0 1 k %g %g %g %g re f\n" % (x, y, side, side)


pdf = pikepdf.new()
font = pdf.make_indirect(Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Helvetica))
form = pdf.make_stream(row(1, 1, 14, 5) + square(6, 6), Type=Name.XObject, Subtype=Name.Form,
                       BBox=[0, 0, 72, 16])
pages = [
    row(50, 100, 14, 5) + b"0 0 0 1 k BT /F1 8 Tf 55 104 Td (Bar) Tj ET\n" + square(123, 105)
    + b"0 0 0 1 k 60 98 10 1 re f\n",
    row(50, 100, 14, 2) + square(55, 105),
    row(50, 100, 10, 5) + square(55, 103),
    b"q 1 0 0 1 50 50 cm /Fm0 Do Q\n" + square(56, 56),
]
for content in pages:
    pdf.add_blank_page(page_size=(300, 300))
    p = pdf.pages[-1]
    p.Resources = Dictionary(Font=Dictionary(F1=font), XObject=Dictionary(Fm0=form))
    p.Contents = pdf.make_stream(content)
pdf.save(os.path.join(folder, "bars.pdf"))
