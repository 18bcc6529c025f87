#!/usr/bin/env python3
"""Writes the fixtures of the line-art crop and stroke-to-fill tests into a folder (argument 1)
with pikepdf, a writer other than ours. Pages are 200 x 200.

clipped: a square 50..170, blue fill, red 10-wide stroke, under the clip 20..120.
inside: the same square inside a clip larger than the page.
outside: a filled square outside the page box.
textclip: the square under a text clip.
alpha: the clipped square, its stroke at alpha 0.5.
stroke: a red 10-wide stroke of an open zigzag.
filled: the blue square filled and stroked, opaque.
filled-alpha: the same with stroke alpha 0.5.
dashed: a red 10-wide dashed line [20 10], butt caps, from (20, 100) to (180, 100).
fill-only: a blue filled square.
four: a path of four squares, stroked.

Combining:
pair: a blue square 20..120 at the back, a red circle about (120, 120) of radius 50 in front.
disjoint: two squares apart.
three: one path of three overlapping rectangles.
in-form: the pair inside one form.
mixed: the square on the page, the circle inside a form above it.
form-beside-stroke: the pair inside a form, a stroked line on the page beside it.

Forms placed several times (a red 6-wide zigzag in a 100 x 100 form):
placed-thrice: the form placed three times: as it is, moved, and turned and scaled.
placed-widths: a form without a line width of its own placed twice, under widths 2 and 8.
placed-nested: a form painting the zigzag form twice, itself placed twice.

Usage: make_line_art_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]


def write(name, content, **resources):
    pdf = pikepdf.new()
    res = Dictionary()
    if resources.get("alpha"):
        res.ExtGState = Dictionary(GS1=Dictionary(Type=Name.ExtGState, CA=0.5))
    if resources.get("font"):
        res.Font = Dictionary(F1=pdf.make_indirect(Dictionary(
            Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Helvetica)))
    page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 200, 200]), Resources=res,
                      Contents=pdf.make_stream(content))
    pdf.pages.append(pikepdf.Page(page))
    pdf.save(os.path.join(OUT, name + ".pdf"))


SQUARE = b"1 0 0 RG 0 0 1 rg 10 w 50 50 120 120 re B"
write("clipped", b"q 20 20 100 100 re W n " + SQUARE + b" Q\n")
write("inside", b"q -10 -10 220 220 re W n " + SQUARE + b" Q\n")
write("outside", b"q 0 0 1 rg 210 210 50 50 re f Q\n")
write("textclip", b"q BT /F1 80 Tf 7 Tr 10 60 Td (AB) Tj ET " + SQUARE + b" Q\n", font=True)
write("alpha", b"q 20 20 100 100 re W n /GS1 gs " + SQUARE + b" Q\n", alpha=True)
write("stroke", b"q 1 0 0 RG 10 w 20 20 m 60 150 l 100 20 l 140 150 l S Q\n")
write("filled", b"q " + SQUARE + b" Q\n")
write("filled-alpha", b"q /GS1 gs " + SQUARE + b" Q\n", alpha=True)
write("dashed", b"q 1 0 0 RG 10 w [20 10] 0 d 20 100 m 180 100 l S Q\n")
write("fill-only", b"q 0 0 1 rg 50 50 100 100 re f Q\n")
write("four", b"q 1 0 0 RG 4 w 20 20 40 40 re 120 20 40 40 re 20 120 40 40 re 120 120 40 40 re S Q\n")

K = 0.5523 * 50
CIRCLE = (b"170 120 m 170 %.3f %.3f 170 120 170 c %.3f 170 70 %.3f 70 120 c "
          b"70 %.3f %.3f 70 120 70 c %.3f 70 170 %.3f 170 120 c h"
          % (120 + K, 120 + K, 120 - K, 120 + K, 120 - K, 120 - K, 120 + K, 120 - K))
PAIR = b"q 0 0 1 rg 20 20 100 100 re f Q q 1 0 0 rg " + CIRCLE + b" f Q\n"
write("pair", PAIR)
write("disjoint", b"q 0 0 1 rg 10 10 50 50 re f Q q 1 0 0 rg 120 120 50 50 re f Q\n")
write("three", b"q 0 0 1 rg 20 20 80 40 re 60 40 80 40 re 100 60 80 40 re f Q\n")


def in_form(name="in-form", form_content=PAIR, page_content=b""):
    pdf = pikepdf.new()
    form = pdf.make_stream(form_content, Type=Name.XObject, Subtype=Name.Form,
                           BBox=Array([0, 0, 200, 200]), Matrix=Array([0.5, 0, 0, 0.5, 50, 50]),
                           Resources=Dictionary())
    page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 200, 200]),
                      Resources=Dictionary(XObject=Dictionary(Fm1=form)),
                      Contents=pdf.make_stream(page_content + b"q /Fm1 Do Q\n"))
    pdf.pages.append(pikepdf.Page(page))
    pdf.save(os.path.join(OUT, name + ".pdf"))


in_form()
in_form("mixed", b"q 1 0 0 rg " + CIRCLE + b" f Q\n", b"q 0 0 1 rg 20 20 100 100 re f Q\n")
# form-beside-stroke: the pair inside a form, a stroked line on the page beside it.
in_form("form-beside-stroke", page_content=b"q 1 0 0 RG 10 w 20 180 m 180 180 l S Q\n")


ZIGZAG = b"10 10 m 90 50 l 10 90 l S"


def placed(name, page_content, form_content=b"q 1 0 0 RG 6 w " + ZIGZAG + b" Q\n", nested=None):
    pdf = pikepdf.new()
    form = pdf.make_stream(form_content, Type=Name.XObject, Subtype=Name.Form,
                           BBox=Array([0, 0, 100, 100]), Resources=Dictionary())
    xobjects = Dictionary(Fm1=form)
    if nested:
        outer = pdf.make_stream(nested, Type=Name.XObject, Subtype=Name.Form,
                                BBox=Array([0, 0, 100, 200]),
                                Resources=Dictionary(XObject=Dictionary(Fm1=form)))
        xobjects = Dictionary(Fm2=outer)
    page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 200, 200]),
                      Resources=Dictionary(XObject=xobjects),
                      Contents=pdf.make_stream(page_content))
    pdf.pages.append(pikepdf.Page(page))
    pdf.save(os.path.join(OUT, name + ".pdf"))


placed("placed-thrice", b"q /Fm1 Do Q q 1 0 0 1 100 0 cm /Fm1 Do Q "
                        b"q 0 0.8 -0.8 0 180 110 cm /Fm1 Do Q\n")
placed("placed-widths", b"q 2 w /Fm1 Do Q q 1 0 0 1 100 100 cm 8 w /Fm1 Do Q\n",
       form_content=b"1 0 0 RG " + ZIGZAG + b"\n")
placed("placed-nested", b"q 1 0 0 0.5 0 0 cm /Fm2 Do Q q 1 0 0 0.5 100 100 cm /Fm2 Do Q\n",
       nested=b"q /Fm1 Do Q q 1 0 0 1 0 100 cm /Fm1 Do Q\n")
