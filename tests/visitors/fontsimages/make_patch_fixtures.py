#!/usr/bin/python3
"""Fixtures of the colour-bar patch grouping and the layer selection routines, written by
pikepdf into the folder given as the first argument (all shapes filled black):

  patches.pdf   page 1: four 10 x 10 squares in a row 1 unit apart (x 10, 21, 32, 43; y 10),
                each drawn as move, three lines and close; a fifth 3 units right of the fourth
                (x 56); two more squares 1 unit apart at y 100 (x 10, 21);
                page 2: a 10 x 10 rectangle (re) filled (x 10, y 10), the same rectangle filled
                and stroked (y 30), a 10 x 10.01 rectangle (y 50), and a form XObject holding
                one 10 x 10 square drawn twice side by side (at x 100 and x 111, y 10) under two
                matrices
  layers.pdf    two layers A and B; a square in a marked-content sequence /OC of A, a form
                XObject whose /OC is B drawing a square, and a square outside any layer
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

folder = sys.argv[1]


def square(x, y, side=10):
    return b"%g %g m %g %g l %g %g l %g %g l h f\n" % (
        x, y, x + side, y, x + side, y + side, x, y + side)


pdf = pikepdf.new()
row = b"".join(square(x, 10) for x in (10, 21, 32, 43, 56)) + square(10, 100) + square(21, 100)
pdf.add_blank_page(page_size=(300, 300))
pdf.pages[0].Contents = pdf.make_stream(row)
form = pdf.make_stream(b"0 0 10 10 re f\n", Type=Name.XObject, Subtype=Name.Form,
                       BBox=[0, 0, 10, 10])
pdf.add_blank_page(page_size=(300, 300))
pdf.pages[1].Resources = Dictionary(XObject=Dictionary(Fm0=form))
pdf.pages[1].Contents = pdf.make_stream(
    b"10 10 10 10 re f\n10 30 10 10 re B\n10 50 10 10.01 re f\n"
    b"q 1 0 0 1 100 10 cm /Fm0 Do Q\nq 1 0 0 1 111 10 cm /Fm0 Do Q\n")
pdf.save(os.path.join(folder, "patches.pdf"))

pdf = pikepdf.new()
a = pdf.make_indirect(Dictionary(Type=Name.OCG, Name=pikepdf.String("A")))
b = pdf.make_indirect(Dictionary(Type=Name.OCG, Name=pikepdf.String("B")))
pdf.Root.OCProperties = Dictionary(OCGs=Array([a, b]), D=Dictionary(Order=Array([a, b])))
pdf.add_blank_page(page_size=(300, 300))
layered = pdf.make_stream(b"0 0 10 10 re f\n", Type=Name.XObject, Subtype=Name.Form,
                          BBox=[0, 0, 10, 10], OC=b)
pdf.pages[0].Resources = Dictionary(Properties=Dictionary(oc1=a),
                                    XObject=Dictionary(Fm0=layered))
pdf.pages[0].Contents = pdf.make_stream(
    b"/OC /oc1 BDC 10 10 10 10 re f EMC\nq 1 0 0 1 50 10 cm /Fm0 Do Q\n90 10 10 10 re f\n")
pdf.save(os.path.join(folder, "layers.pdf"))
