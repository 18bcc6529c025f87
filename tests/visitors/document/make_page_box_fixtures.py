#!/usr/bin/env python3
"""Writes the fixtures of the page-size, page-box and outside-box tests into a folder
(argument 1) with pikepdf, a writer other than ours. Each file is a list of pages, each page its
boxes, rotation, user unit and content.

Usage: make_page_box_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]
A4 = [0, 0, 595.28, 841.89]


def page(pdf, media, content=b"", rotate=0, user_unit=None, resources=None, annots=None,
         **boxes):
    entries = Dictionary(Type=Name.Page, MediaBox=Array(media))
    for key, box in boxes.items():
        entries[Name("/" + key)] = Array(box)
    if rotate:
        entries.Rotate = rotate
    if user_unit is not None:
        entries.UserUnit = user_unit
    entries.Resources = resources if resources is not None else Dictionary()
    entries.Contents = pdf.make_stream(content)
    if annots is not None:
        entries.Annots = Array(annots)
    pdf.pages.append(pikepdf.Page(entries))


def write(name, pages):
    pdf = pikepdf.new()
    for args, kwargs in pages:
        page(pdf, *args, **kwargs)
    pdf.save(os.path.join(OUT, name))


def form(pdf, data, bbox):
    return pdf.make_stream(data, Type=Name.XObject, Subtype=Name.Form, BBox=Array(bbox),
                           Resources=Dictionary())


# Sizes compared with the first page.
write("same_size.pdf", [
    ((A4,), {}),
    (([0, 0, 841.89, 595.28],), {}),
    ((A4,), {"rotate": 90}),
    (([0, 0, 596.18, 841.89],), {}),
    (([10, 10, 605.28, 851.89],), {}),
])
write("different_size.pdf", [
    ((A4,), {}),
    (([0, 0, 596.38, 841.89],), {}),
    (([0, 0, 595.28, 842.99],), {}),
    ((A4,), {}),
])
write("user_unit.pdf", [
    (([0, 0, 600, 800],), {}),
    (([0, 0, 300, 400],), {"user_unit": 2}),
])
write("zero_first.pdf", [
    (([0, 0, 0, 0],), {}),
    (([0, 0, 600, 800],), {}),
    (([0, 0, 600, 800],), {}),
    (([0, 0, 500, 800],), {}),
])
write("trim_clipped.pdf", [
    (([0, 0, 600, 800],), {"TrimBox": [0, 0, 700, 900]}),
    (([0, 0, 600, 800],), {}),
    (([0, 0, 600, 800],), {"TrimBox": [0, 0, 500, 800]}),
])
write("one_page.pdf", [((A4,), {})])

# Page boxes against required sizes and rectangles.
write("page_boxes.pdf", [
    (([0, 0, 620, 860],), {"TrimBox": [10, 10, 605.28, 851.89]}),
    (([0, 0, 860, 620],), {"TrimBox": [10, 10, 851.89, 605.28]}),
    (([0, 0, 620, 860],), {"TrimBox": [10, 10, 610, 851.89]}),
    (([0, 0, 620, 860],), {"TrimBox": [10, 10, 605.28, 900], "BleedBox": [0, 0, 620, 860]}),
])

# Objects outside the trim box: filled squares right of it, across its edge and inside it; a
# clip path outside it; an annotation whose appearance paints outside it.
pdf = pikepdf.new()
appearance = form(pdf, b"0 0 1 rg 0 0 20 20 re f\n", [0, 0, 20, 20])
annotation = pdf.make_indirect(Dictionary(Type=Name.Annot, Subtype=Name.Square,
                                          Rect=Array([570, 10, 590, 30]), F=4,
                                          AP=Dictionary(N=appearance)))
content = (b"0 0 0 rg\n"
           b"560 400 20 20 re f\n"
           b"540 300 30 30 re f\n"
           b"200 200 100 100 re f\n"
           b"q 565 100 20 20 re W n 120 120 30 30 re f Q\n")
page(pdf, [0, 0, 600, 800], content, TrimBox=[50, 50, 550, 750], annots=[annotation])
# The same squares in a form drawn at the origin.
inner = form(pdf, b"0 0 0 rg 560 400 20 20 re f 200 200 100 100 re f\n", [0, 0, 600, 800])
page(pdf, [0, 0, 600, 800], b"/Fm0 Do\n",
     resources=Dictionary(XObject=Dictionary(Fm0=inner)), TrimBox=[50, 50, 550, 750])
# A custom box of 0 0 100 100 on media boxes at 0 0 and at 150 150.
page(pdf, [0, 0, 600, 800], b"200 200 100 100 re f\n")
page(pdf, [150, 150, 750, 950], b"200 200 100 100 re f\n")
pdf.save(os.path.join(OUT, "outside.pdf"))
