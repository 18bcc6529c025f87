#!/usr/bin/env python3
"""Writes the fixture of the annotations-in-area tests into a folder (argument 1) with pikepdf, a
writer other than ours: annotations inside, partly inside, touching and outside the boxes of
pages with bleed and trim box, with an art box only, with the media box only and turned by a
quarter; widgets of a signature field, of a text field and without a field.

Usage: make_annot_in_area_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, String

OUT = sys.argv[1]
LETTER = [0, 0, 612, 792]

pdf = pikepdf.new()
fields = Array()


def annot(subtype, rect, **entries):
    dictionary = Dictionary(Type=Name.Annot, Subtype=Name("/" + subtype), Rect=Array(rect),
                            **entries)
    return pdf.make_indirect(dictionary)


def field(kind, name, rect):
    widget = annot("Widget", rect, FT=Name("/" + kind), T=String(name))
    fields.append(widget)
    return widget


def page(boxes, annots, rotate=0):
    dictionary = Dictionary(Type=Name.Page, MediaBox=Array(LETTER), Resources=Dictionary(),
                            Contents=pdf.make_stream(b"10 10 m 190 90 l S\n"),
                            Annots=Array(annots))
    for key, value in boxes.items():
        dictionary[Name("/" + key)] = Array(value)
    if rotate:
        dictionary.Rotate = rotate
    pdf.pages.append(pikepdf.Page(dictionary))


page({"BleedBox": [10, 10, 602, 782], "TrimBox": [20, 20, 592, 772]}, [
    annot("Square", [100, 100, 200, 200]),       # inside both boxes
    annot("Link", [602, 400, 650, 450]),         # touches the bleed box's right edge
    annot("Text", [590, 300, 630, 340]),         # partly inside both
    field("Sig", "signature", [5, 5, 15, 15]),  # partly inside the bleed box only
    field("Tx", "name", [30, 30, 60, 60]),
    annot("Widget", [40, 40, 50, 50]),           # a widget of no field
    annot("Foo", [50, 50, 60, 60]),              # a subtype outside the table
])
page({"ArtBox": [100, 100, 300, 300]}, [
    annot("Square", [150, 150, 160, 160]),
    annot("Square", [400, 400, 450, 450]),
])
page({}, [
    annot("Square", [10, 10, 20, 20]),
    annot("Square", [700, 100, 720, 120]),
])
page({"TrimBox": [20, 20, 592, 772]}, [
    annot("Square", [100, 100, 200, 200]),
    annot("Square", [30, 650, 60, 700]),
    annot("Square", [0, 0, 10, 10]),
], rotate=90)
pdf.Root.AcroForm = Dictionary(Fields=fields)
pdf.save(os.path.join(OUT, "areas.pdf"))
