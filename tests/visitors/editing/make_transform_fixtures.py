#!/usr/bin/env python3
"""Writes the fixtures of the page-content transform tests into a folder (argument 1) with
pikepdf. content.pdf: a 400 x 400 page with a red rectangle [50 60 150 120] and a form whose
/BBox is the blue rectangle [100 100 150 150] it draws: the content's box is [50 60 150 150].
Each <case>-expected.pdf wraps the whole content in the matrix worked out here, by hand, from
that box and the frame [0 0 400 400]. rotated.pdf is content.pdf shown with /Rotate 90.
centred.pdf holds a rectangle whose centre lies 0.8 off
the page's; empty.pdf holds nothing; boxes.pdf has MediaBox [0 0 400 400], CropBox
[10 10 390 390] and TrimBox [20 20 380 380].

Usage: make_transform_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]
BOX = (50, 60, 150, 150)


def write(name, page):
    pdf = pikepdf.new()
    pdf.pages.append(pikepdf.Page(page(pdf)))
    pdf.save(os.path.join(OUT, name))


def content_page(matrix, rotate=None):
    def page(pdf):
        form = pdf.make_stream(b"0 0 1 rg 100 100 50 50 re f\n", Type=Name.XObject,
                               Subtype=Name.Form, BBox=Array([100, 100, 150, 150]))
        body = b"1 0 0 rg 50 60 100 60 re f\n/Fx Do\n"
        if matrix is not None:
            body = b"q %s cm\n" % b" ".join(b"%.6f" % v for v in matrix) + body + b"Q\n"
        page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 400, 400]),
                          Resources=Dictionary(XObject=Dictionary(Fx=form)),
                          Contents=pdf.make_stream(body))
        if rotate is not None:
            page.Rotate = rotate
        return page
    return page


x0, y0, x1, y1 = BOX
cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
s = min(400 / (x1 - x0), 400 / (y1 - y0))
CASES = {
    "center": (1, 0, 0, 1, 200 - cx, 200 - cy),
    "lower-left-horizontal": (1, 0, 0, 1, -x0, 0),
    "upper-left": (1, 0, 0, 1, -x0, 400 - y1),
    "upper-right": (1, 0, 0, 1, 400 - x1, 400 - y1),
    "lower-right": (1, 0, 0, 1, 400 - x1, -y0),
    # Content that fits is not scaled, only centred.
    "shrink": (1, 0, 0, 1, 200 - cx, 200 - cy),
    "fit": (s, 0, 0, s, 200 - s * cx, 200 - s * cy),
    "move": (1, 0, 0, 1, 10, 20),
    # Half size, the lower-left corner of the scaled content on the frame's.
    "scale": (0.5, 0, 0, 0.5, -0.5 * x0, -0.5 * y0),
    "flip": (-1, 0, 0, 1, 400, 0),
    "flip-vertically": (1, 0, 0, -1, 0, 400),
    "rotate": (0, 1, -1, 0, 400, 0),
}
write("content.pdf", content_page(None))
for key, m in CASES.items():
    write("%s-expected.pdf" % key, content_page(m))
# The same content on a page shown turned a quarter clockwise (/Rotate 90): the displayed upper
# left corner is the user space's lower left one, so the move to it goes to (x0, y0).
write("rotated.pdf", content_page(None, 90))
write("rotated-upper-left-expected.pdf", content_page((1, 0, 0, 1, -x0, -y0), 90))


def centred(pdf):
    return Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 400, 400]),
                      Contents=pdf.make_stream(b"0 g 150.8 150.8 100 100 re f\n"))


def empty(pdf):
    return Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 400, 400]),
                      Contents=pdf.make_stream(b""))


def boxes(pdf):
    return Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 400, 400]),
                      CropBox=Array([10, 10, 390, 390]), TrimBox=Array([20, 20, 380, 380]),
                      Contents=pdf.make_stream(b"0 g 100 100 50 50 re f\n"))


write("centred.pdf", centred)
write("empty.pdf", empty)
write("boxes.pdf", boxes)


# group.pdf: a red and a blue rectangle and a text, nothing marked.
def group_page(pdf):
    font = pdf.make_indirect(Dictionary(Type=Name.Font, Subtype=Name.Type1,
                                        BaseFont=Name.Helvetica))
    body = (b"1 0 0 rg 50 60 100 60 re f\n0 0 1 rg 200 200 50 50 re f\n"
            b"0 g BT /F1 24 Tf 50 300 Td (Group) Tj ET\n")
    return Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 400, 400]),
                      Resources=Dictionary(Font=Dictionary(F1=font)),
                      Contents=pdf.make_stream(body))


write("group.pdf", group_page)


def selection_page(pdf):
    # Red and blue squares on the page and in a form placed over the upper half; nothing
    # overlaps, so a change of painting order shows in no pixel.
    form = pdf.make_stream(b"1 0 0 rg 20 200 40 40 re f\n0 0 1 rg 100 200 40 40 re f\n",
                           Type=Name.XObject, Subtype=Name.Form, BBox=Array([0, 0, 400, 400]))
    return Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 400, 400]),
                      Resources=Dictionary(XObject=Dictionary(Fx=form)),
                      Contents=pdf.make_stream(b"1 0 0 rg 20 20 40 40 re f\n"
                                               b"0 0 1 rg 100 20 40 40 re f\n/Fx Do\n"))


write("selection.pdf", selection_page)
