#!/usr/bin/env python3
"""Writes the pages of the clipboard tests into a folder (argument 1) with pikepdf, with the
pages the pasted documents must render like, their content streams written by hand.

image.pdf      three 300 x 200 pages: page 1 a gray square 200..240 x 20..60 and a red image
               40 x 40 at 100..140 x 100..140; pages 2 and 3 a gray square only
form.pdf       two 300 x 200 pages: page 1 a form placed at 150, 50 holding a blue square
               0..30 x 0..30 and the red image 40 x 40 at 40..80 x 0..40 of the form; page 2 a
               gray square only
groups.pdf     two 300 x 200 pages: page 1 the red image twice, at 100..140 and 160..200 x
               100..140, each in "TOLK:Group" marked content with the GroupID /G1; page 2 a gray
               square only
clipped.pdf    two 300 x 200 pages: page 1 the red image at 100..140 x 100..140 clipped to its
               left half, and a square annotation; page 2 a gray square only
subpaths.pdf   two 300 x 200 pages: page 1 one red path of three squares 100..120, 150..170 and
               200..220 x 100..120; page 2 a gray square only
ref-subpaths.pdf   subpaths.pdf with one red path of the first and the third square moved to
                   10..30 and 110..130 x 10..30 on both pages
ref-image.pdf      image.pdf with the red image also at 10..50 x 10..50 on every page
ref-image-cut.pdf  the same without the image at 100..140 on page 1
ref-image-first.pdf image.pdf with the copy at 10..50 on page 1 only
ref-form.pdf       form.pdf with the red image (without the blue square) at 10..50 x 10..50 on
                   both pages

Usage: make_clipboard_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]
GRAY = b"q 0.5 g 200 20 40 40 re f Q\n"
IMAGE_AT_100 = b"q 40 0 0 40 100 100 cm /Im1 Do Q\n"
COPY = b"q 40 0 0 40 10 10 cm /Im1 Do Q\n"


def red_image(pdf):
    image = pdf.make_stream(b"\xff\x00\x00")
    image.Type = Name.XObject
    image.Subtype = Name.Image
    image.Width = 1
    image.Height = 1
    image.BitsPerComponent = 8
    image.ColorSpace = Name.DeviceRGB
    return image


def write(name, contents, with_form=False):
    pdf = pikepdf.new()
    image = red_image(pdf)
    xobjects = Dictionary(Im1=image)
    if with_form:
        form = pdf.make_stream(b"q 0 0 1 rg 0 0 30 30 re f Q q 40 0 0 40 40 0 cm /Im1 Do Q\n")
        form.Type = Name.XObject
        form.Subtype = Name.Form
        form.BBox = Array([0, 0, 100, 50])
        form.Resources = Dictionary(XObject=Dictionary(Im1=image))
        xobjects.Fm1 = form
    for content in contents:
        page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 300, 200]),
                          Contents=pdf.make_stream(content),
                          Resources=Dictionary(XObject=xobjects))
        pdf.pages.append(pikepdf.Page(page))
    pdf.save(os.path.join(OUT, name))


FORM = b"q 1 0 0 1 150 50 cm /Fm1 Do Q\n"
write("image.pdf", [GRAY + IMAGE_AT_100, GRAY, GRAY])
write("form.pdf", [FORM, GRAY], with_form=True)
write("ref-image.pdf", [GRAY + IMAGE_AT_100 + COPY, GRAY + COPY, GRAY + COPY])
write("ref-image-cut.pdf", [GRAY + COPY, GRAY + COPY, GRAY + COPY])
write("ref-image-first.pdf", [GRAY + IMAGE_AT_100 + COPY, GRAY, GRAY])
write("ref-form.pdf", [FORM + COPY, GRAY + COPY], with_form=True)
SQUARES = b"1 0 0 rg 100 100 20 20 re 150 100 20 20 re 200 100 20 20 re f\n"
TWO = b"1 0 0 rg 10 10 20 20 re 110 10 20 20 re f\n"
write("subpaths.pdf", [SQUARES, GRAY])
GROUPED = (b"/TOLK:Group <</GroupID /G1>> BDC q 40 0 0 40 100 100 cm /Im1 Do Q EMC\n"
           b"/TOLK:Group <</GroupID /G1>> BDC q 40 0 0 40 160 100 cm /Im1 Do Q EMC\n")
write("groups.pdf", [GROUPED, GRAY])
write("clipped.pdf", [b"q 100 100 20 40 re W n q 40 0 0 40 100 100 cm /Im1 Do Q Q\n", GRAY])
clipped = pikepdf.open(os.path.join(OUT, "clipped.pdf"), allow_overwriting_input=True)
clipped.pages[0].obj.Annots = clipped.make_indirect(Array([clipped.make_indirect(Dictionary(
    Type=Name.Annot, Subtype=Name.Square, Rect=Array([200, 100, 250, 150]),
    C=Array([0, 0, 1])))]))
clipped.save(os.path.join(OUT, "clipped.pdf"))
write("ref-subpaths.pdf", [SQUARES + TWO, GRAY + TWO])
