#!/usr/bin/env python3
"""Writes the fixtures of the move, rotate and flip selection tests into a folder (argument 1)
with pikepdf, a writer other than ours: the pages to transform and, for each case, the page the
transform is expected to give, the same objects under the cm worked out by hand.

Usage: make_group_transform_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]
# Two rectangles whose union is 10 10 60 40 (centre 35 25).
ART = b"0 0 1 rg 10 10 20 10 re f 1 0 0 rg 40 20 20 20 re f\n"
# The rectangles and a form of 30 x 30 placed at 100 100: the union is 10 10 130 130.
FORM_ART = ART + b"q 1 0 0 1 100 100 cm /Fm Do Q\n"


def write(name, media, content, cm=None, rotate=None, form=False):
    pdf = pikepdf.new()
    resources = Dictionary()
    if form:
        resources.XObject = Dictionary(Fm=pdf.make_stream(
            b"0 1 0 rg 0 0 30 15 re f 0 0 0 rg 0 15 30 15 re f\n", Type=Name.XObject,
            Subtype=Name.Form, BBox=Array([0, 0, 30, 30]), Resources=Dictionary()))
    if cm is not None:
        content = b"q " + b" ".join(b"%g" % v for v in cm) + b" cm\n" + content + b"Q\n"
    page = Dictionary(Type=Name.Page, MediaBox=Array(media), Resources=resources,
                      Contents=pdf.make_stream(content))
    if rotate is not None:
        page.Rotate = rotate
    pdf.pages.append(pikepdf.Page(page))
    pdf.save(os.path.join(OUT, name))


SQUARE = [0, 0, 200, 200]
WIDE = [0, 0, 200, 100]
write("group.pdf", SQUARE, ART)
write("group_turned.pdf", WIDE, ART, rotate=90)
write("group_form.pdf", SQUARE, FORM_ART, form=True)
# The selection's centre onto the crop box's centre (100 100): by (65, 75).
write("group-moved.pdf", SQUARE, ART, cm=[1, 0, 0, 1, 65, 75])
# Turned by 90: the corner that shows lower left is (x1, y0), (60, 10) of the selection onto
# (200, 0) of the crop box: by (140, -10).
write("group_turned-moved.pdf", WIDE, ART, cm=[1, 0, 0, 1, 140, -10], rotate=90)
# 90 degrees about the selection's centre (35 25).
write("group-rotated.pdf", SQUARE, ART, cm=[0, 1, -1, 0, 60, -10])
# Mirrored left to right about x = 35.
write("group-flipped.pdf", SQUARE, ART, cm=[-1, 0, 0, 1, 70, 0])
# The rectangles and the form turned by 90 about the centre of their union (70 70), the form
# once; and mirrored top to bottom about y = 70.
write("group_form-rotated.pdf", SQUARE, FORM_ART, cm=[0, 1, -1, 0, 140, 0], form=True)
write("group_form-flipped.pdf", SQUARE, FORM_ART, cm=[1, 0, 0, -1, 0, 140], form=True)
