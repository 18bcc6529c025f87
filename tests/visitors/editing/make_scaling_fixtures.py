#!/usr/bin/env python3
"""Writes the fixtures of the page-scaling-factor tests into a folder (argument 1) with pikepdf, a
writer other than ours. Each file has one page holding a blue rectangle, a form drawing a red one
and a square annotation, under the boxes and /UserUnit its name says; the "-expected" files are
what baking a factor into the page gives: the content wrapped in "q f 0 0 f 0 0 cm ... Q", the
boxes and the annotation's rectangle scaled.

unit2.pdf        600 x 600, CropBox and TrimBox inside, UserUnit 2; unit2-expected.pdf: scaled
                 by 2, no UserUnit
huge.pdf         20000 x 20000, UserUnit 2
nearly-one.pdf   600 x 600, UserUnit 1.00001
unit3.pdf        600 x 600, UserUnit 3
unit15.pdf       600 x 600, UserUnit 1.5
plain.pdf        300 x 300, no UserUnit; plain-half-expected.pdf: scaled by 0.5, UserUnit 2
wide.pdf         14401 x 100, no UserUnit; wide-expected.pdf: scaled by 0.5, UserUnit 2
square.pdf       14400 x 14400, no UserUnit
locked.pdf       as plain.pdf, encrypted so that the document may not be changed

Usage: make_scaling_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]
CONTENT = b"0 0 1 rg 100 30 200 50 re f /Fm1 Do"


def scaled(box, f):
    return Array([v * f for v in box])


def save(name, media, unit=None, factor=1, crop=None, trim=None, encryption=None):
    pdf = pikepdf.new()
    form = pdf.make_stream(b"1 0 0 rg 20 20 40 40 re f", Type=Name.XObject, Subtype=Name.Form,
                           BBox=Array([0, 0, 100, 100]), Resources=Dictionary())
    content = CONTENT if factor == 1 else (
        b"q %g 0 0 %g 0 0 cm " % (factor, factor) + CONTENT + b" Q")
    annot = Dictionary(Type=Name.Annot, Subtype=Name.Square,
                       Rect=scaled([50, 100, 90, 140], factor),
                       C=Array([0, 1, 0]), F=4)
    page = Dictionary(Type=Name.Page, MediaBox=scaled(media, factor),
                      Resources=Dictionary(XObject=Dictionary(Fm1=form)),
                      Contents=pdf.make_stream(content), Annots=Array([pdf.make_indirect(annot)]))
    if crop:
        page.CropBox = scaled(crop, factor)
    if trim:
        page.TrimBox = scaled(trim, factor)
    if unit is not None:
        page.UserUnit = unit
    pdf.pages.append(pikepdf.Page(page))
    if encryption is None:
        pdf.save(os.path.join(OUT, name))
    else:
        pdf.save(os.path.join(OUT, name), encryption=encryption)


SIX = [0, 0, 600, 600]
save("unit2.pdf", SIX, 2, crop=[10, 10, 590, 590], trim=[20, 20, 580, 580])
save("unit2-expected.pdf", SIX, None, 2, crop=[10, 10, 590, 590], trim=[20, 20, 580, 580])
save("huge.pdf", [0, 0, 20000, 20000], 2)
save("nearly-one.pdf", SIX, 1.00001)
save("unit3.pdf", SIX, 3)
save("unit15.pdf", SIX, 1.5)
save("plain.pdf", [0, 0, 300, 300])
save("plain-half-expected.pdf", [0, 0, 300, 300], 2, 0.5)
save("wide.pdf", [0, 0, 14401, 100])
save("wide-expected.pdf", [0, 0, 14401, 100], 2, 0.5)
save("square.pdf", [0, 0, 14400, 14400])
save("locked.pdf", [0, 0, 300, 300], encryption=pikepdf.Encryption(
    owner="owner", user="", R=4,
    allow=pikepdf.Permissions(modify_assembly=False, modify_other=False, modify_annotation=False,
                              modify_form=False)))
