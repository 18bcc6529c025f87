#!/usr/bin/env python3
"""Writes the fixtures of the mask tests into a folder (argument 1) with pikepdf, a writer
other than ours; each NAME.pdf that an edit should turn into a known page has a NAME-expected.pdf
painting that page directly.

Making masks (every object selected; contents walked from the top object down):
  mask-path: a blue square under a red one; the red one becomes the blue one's clip.
  only-path: one path, nothing to clip.
  texts: a blue square under two texts; both texts together clip the square.
  text-path-text: text CD, a green square, text AB from the bottom; AB clips the other two.
  grouped: green and blue squares under a red one marked "TOLK:Group": the blue one clips the
    green one, the grouped red one stays.
  stroked-mask: a square under a stroked-only pentagram: the star clips by nonzero winding,
    its centre included.
  form: a form of a green square under a red square; the form is clipped as a whole.
Releasing masks:
  shared: ten small squares under one clip; one stroked outline of the clip above them.
  group-release: a square clipped by a rectangle and a text; the square, then the outline and
    the filled text.

Usage: make_clip_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]


def font(pdf):
    return pdf.make_indirect(Dictionary(Type=Name.Font, Subtype=Name.Type1,
                                        BaseFont=Name.Helvetica))


def write(name, content, xobjects=None, fonts=False):
    pdf = pikepdf.new()
    resources = Dictionary()
    if xobjects:
        resources.XObject = xobjects(pdf)
    if fonts:
        resources.Font = Dictionary(F1=font(pdf))
    page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 200, 200]), Resources=resources,
                      Contents=pdf.make_stream(content))
    pdf.pages.append(pikepdf.Page(page))
    pdf.save(os.path.join(OUT, name + ".pdf"))


BLUE = b"q 0 0 1 rg 20 20 100 100 re f Q\n"
RED = b"q 1 0 0 rg 60 60 80 80 re f Q\n"
write("mask-path", BLUE + RED)
write("mask-path-expected", b"q 60 60 80 80 re W n 0 0 1 rg 20 20 100 100 re f Q\n")
write("only-path", BLUE)

FULL = b"q 0 0 1 rg 0 0 200 200 re f Q\n"
AB = b"BT /F1 60 Tf 10 120 Td (AB) Tj ET\n"
CD = b"BT /F1 60 Tf 10 30 Td (CD) Tj ET\n"
write("texts", FULL + CD + AB, fonts=True)
write("texts-expected",
      b"q BT /F1 60 Tf 7 Tr 10 120 Td (AB) Tj 0 -90 Td (CD) Tj ET 0 0 1 rg 0 0 200 200 re f Q\n",
      fonts=True)

GREEN_MID = b"q 0 1 0 rg 0 80 200 60 re f Q\n"
write("text-path-text", CD + GREEN_MID + AB, fonts=True)
write("text-path-text-expected",
      b"q BT /F1 60 Tf 7 Tr 10 120 Td (AB) Tj ET 0 Tr " + CD + b"0 1 0 rg 0 80 200 60 re f Q\n",
      fonts=True)

GREEN = b"q 0 1 0 rg 0 0 200 200 re f Q\n"
GROUPED_RED = b"/TOLK:Group << /GroupID /g1 >> BDC q 1 0 0 rg 60 60 80 80 re f Q EMC\n"
write("grouped", GREEN + BLUE + GROUPED_RED)
write("grouped-expected",
      b"q 20 20 100 100 re W n 0 1 0 rg 0 0 200 200 re f Q\n" + GROUPED_RED)

STAR = b"100 180 m 147 35 l 24 125 l 176 125 l 53 35 l h"
write("stroked-mask", GREEN + b"q 0 0 0 RG 2 w " + STAR + b" S Q\n")
write("stroked-mask-expected", b"q " + STAR + b" W n 0 1 0 rg 0 0 200 200 re f Q\n")


def form_of(pdf):
    form = pdf.make_stream(b"q 0 1 0 rg 0 0 200 200 re f Q\n", Type=Name.XObject,
                           Subtype=Name.Form, BBox=Array([0, 0, 200, 200]),
                           Resources=Dictionary())
    return Dictionary(Fm1=form)


write("form", b"q /Fm1 Do Q\n" + RED, xobjects=form_of)
write("form-expected", b"q 60 60 80 80 re W n /Fm1 Do Q\n", xobjects=form_of)

SQUARES = b"".join(b"0 0 1 rg %d %d 8 8 re f\n" % (25 + 10 * i, 25 + 10 * i) for i in range(10))
write("shared", b"q 20 20 100 100 re W n\n" + SQUARES + b"Q\n")
write("shared-expected", SQUARES + b"q 20 20 100 100 re S Q\n")

write("group-release",
      b"q 20 20 160 160 re W n BT /F1 60 Tf 7 Tr 30 60 Td (AB) Tj ET 0 0 1 rg 0 0 200 200 re f Q\n",
      fonts=True)
write("group-release-expected",
      b"q 0 0 1 rg 0 0 200 200 re f Q q 20 20 160 160 re S Q BT /F1 60 Tf 30 60 Td (AB) Tj ET\n",
      fonts=True)
