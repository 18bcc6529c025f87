#!/usr/bin/env python3
"""Writes the fixtures of the object-outline tests into a folder (argument 1) with pikepdf, a
writer other than ours.

Usage: make_outline_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]
K = 0.5522847498307936


def add_page(pdf, content, rotate=None, resources=None):
    entries = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 612, 792]))
    if rotate is not None:
        entries.Rotate = rotate
    entries.Resources = resources if resources is not None else Dictionary()
    entries.Contents = pdf.make_stream(content)
    pdf.pages.append(pikepdf.Page(entries))


def circle(cx, cy, r):
    k = K * r
    return (b"%g %g m %g %g %g %g %g %g c %g %g %g %g %g %g c "
            b"%g %g %g %g %g %g c %g %g %g %g %g %g c h" %
            (cx + r, cy,
             cx + r, cy + k, cx + k, cy + r, cx, cy + r,
             cx - k, cy + r, cx - r, cy + k, cx - r, cy,
             cx - r, cy - k, cx - k, cy - r, cx, cy - r,
             cx + k, cy - r, cx + r, cy - k, cx + r, cy))


pdf = pikepdf.new()
image = pdf.make_stream(b"\x00\xff\x00\xff", Type=Name.XObject, Subtype=Name.Image, Width=2,
                        Height=2, ColorSpace=Name.DeviceGray, BitsPerComponent=8)
shading = Dictionary(ShadingType=2, ColorSpace=Name.DeviceGray, Coords=Array([0, 0, 612, 0]),
                     Function=Dictionary(FunctionType=2, Domain=Array([0, 1]), C0=Array([0]),
                                         C1=Array([1]), N=1),
                     Extend=Array([True, True]))
# Page 1: the paint operators, each once, in the order of the test's table.
add_page(pdf,
         b"0 0 1 rg 50 50 100 80 re f\n"
         b"1 0 0 rg 300 100 m 359 281 l 205 169 l 395 169 l 241 281 l h f*\n"
         b"10 w 2 J 0 j 10 M 100 400 m 200 450 l 300 400 l S\n"
         b"0 g " + circle(450, 450, 60) + b" f\n"
         b"q 40 0 0 30 400 600 cm /Im1 Do Q\n"
         b"q 2 0 0 3 20 600 cm 0 0 1 rg 0 0 30 20 re f Q\n"
         b"/Sh1 sh\n",
         resources=Dictionary(XObject=Dictionary(Im1=image),
                              Shading=Dictionary(Sh1=shading)))
# Page 2 (turned by 90): two rectangles under one clip, and a form whose rectangle a clip path cuts.
form = pdf.make_stream(b"0 0 50 50 re W n 10 10 80 80 re f\n", Type=Name.XObject,
                       Subtype=Name.Form, BBox=Array([0, 0, 100, 100]),
                       Matrix=Array([1, 0, 0, 1, 5, 5]))
add_page(pdf,
         b"q 100 100 200 200 re W n 0 g 150 150 300 300 re f 120 120 10 10 re f Q\n"
         b"q 1 0 0 1 300 400 cm /Fm1 Do Q\n",
         rotate=90, resources=Dictionary(XObject=Dictionary(Fm1=form)))
# Page 3: content reaching 20000 units.
add_page(pdf, b"0 g 10 10 50 50 re f 19000 19000 1000 1000 re f\n")
# Page 4: a rectangle under a matrix whose scale overflows to infinity.
big = b"1" + b"0" * 200 + b".0"
add_page(pdf, b"q " + big + b" 0 0 " + big + b" 0 0 cm q " + big + b" 0 0 " + big +
         b" 0 0 cm 0 g 0 0 10 10 re f Q Q\n")
# Page 5: a filled word and a stroked one in a standard font, and a word that clips a rectangle.
font = Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Helvetica)
add_page(pdf,
         b"BT /F1 20 Tf 100 700 Td (HHH) Tj ET\n"
         b"BT /F1 30 Tf 1 Tr 2 w 100 600 Td (HH) Tj ET\n"
         b"q BT /F1 40 Tf 7 Tr 100 400 Td (HH) Tj ET 0 g 0 0 612 792 re f Q\n",
         resources=Dictionary(Font=Dictionary(F1=font)))
pdf.save(os.path.join(OUT, "outlines.pdf"))
