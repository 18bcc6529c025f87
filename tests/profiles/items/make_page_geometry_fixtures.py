#!/usr/bin/env python3
"""Writes the documents of the page-geometry fix runs into a folder (argument 1) with pikepdf, a
writer other than ours.

origin.pdf: one page whose media box [10 20 605 862] is off the origin, with a trim box 10 points
in, painting a square.
scaled.pdf: one 612 x 792 page with /UserUnit 2.
orientations.pdf: a 595 x 842 portrait page, an 842 x 595 landscape page and a 595 x 842 page
shown turned by /Rotate 90.
sizes.pdf: pages of 612 x 792, 595 x 842 and 500 x 500 points.
annotations.pdf: one 600 x 800 page with a trim box [50 50 550 750] and a bleed box
[40 40 560 760]; a square annotation inside the trim box and a note outside the bleed box.
edge.pdf: one 600 x 800 page with a trim box [50 50 550 750]: a blue square whose left edge lies
2 points inside the trim box's, and a red one far from every edge.
edge-bleed.pdf: edge.pdf with a bleed box [45 45 555 755].
edges.pdf: the same page with squares whose left edge lies 2 points inside the trim edge, whose
right edge lies 2 points inside it, whose top edge lies 2 points inside it, one reaching 5 points
past the left edge into the bleed, and one far from every edge.
zone.pdf: the same page with three Helvetica texts, one well inside a zone 20 points inside the
trim box, one starting 10 points left of it, one starting inside it and running past its right
edge, and a square crossing its left edge.
fields.pdf: one 600 x 800 page with a trim box [50 50 550 750], form fields to be given
appearances (/NeedAppearances): a text field that is its own widget inside the trim box, whose
appearance names a font its resources lack; a field whose kid widget lies inside the trim box;
a second broken text field outside it.

Usage: make_page_geometry_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, String

OUT = sys.argv[1]
SQUARE = b"0 0 1 rg 100 100 50 50 re f\n"


def document(pages):
    pdf = pikepdf.new()
    for box, extra in pages:
        page = Dictionary(Type=Name.Page, MediaBox=Array(box), Resources=Dictionary(),
                          Contents=pdf.make_stream(SQUARE), **extra)
        pdf.pages.append(pikepdf.Page(pdf.make_indirect(page)))
    return pdf


document([([10, 20, 605, 862], {"TrimBox": Array([20, 30, 595, 852])})]).save(
    os.path.join(OUT, "origin.pdf"))
document([([0, 0, 612, 792], {"UserUnit": 2})]).save(os.path.join(OUT, "scaled.pdf"))
document([([0, 0, 595, 842], {}), ([0, 0, 842, 595], {}),
          ([0, 0, 595, 842], {"Rotate": 90})]).save(os.path.join(OUT, "orientations.pdf"))
document([([0, 0, 612, 792], {}), ([0, 0, 595, 842], {}),
          ([0, 0, 500, 500], {})]).save(os.path.join(OUT, "sizes.pdf"))

pdf = document([([0, 0, 600, 800], {"TrimBox": Array([50, 50, 550, 750]),
                                    "BleedBox": Array([40, 40, 560, 760])})])
page = pdf.pages[0].obj
page.Annots = Array([
    pdf.make_indirect(Dictionary(Type=Name.Annot, Subtype=Name.Square, F=4, P=page,
                                 Rect=Array([100, 100, 150, 150]), C=Array([1, 0, 0]))),
    pdf.make_indirect(Dictionary(Type=Name.Annot, Subtype=Name.Text, F=4, P=page,
                                 Rect=Array([5, 5, 25, 25]), Contents=String("note"))),
])
pdf.save(os.path.join(OUT, "annotations.pdf"))

pdf = pikepdf.new()
pdf.pages.append(pikepdf.Page(pdf.make_indirect(Dictionary(
    Type=Name.Page, MediaBox=Array([0, 0, 600, 800]), TrimBox=Array([50, 50, 550, 750]),
    Resources=Dictionary(),
    Contents=pdf.make_stream(b"0 0 1 rg 52 100 100 100 re f\n1 0 0 rg 200 300 100 100 re f\n")))))
pdf.save(os.path.join(OUT, "edge.pdf"))
pdf.pages[0].obj.BleedBox = Array([45, 45, 555, 755])
pdf.save(os.path.join(OUT, "edge-bleed.pdf"))

pdf = pikepdf.new()
pdf.pages.append(pikepdf.Page(pdf.make_indirect(Dictionary(
    Type=Name.Page, MediaBox=Array([0, 0, 600, 800]), TrimBox=Array([50, 50, 550, 750]),
    Resources=Dictionary(),
    Contents=pdf.make_stream(b"0 0 1 rg 52 100 100 100 re f\n"
                             b"0 1 0 rg 448 300 100 100 re f\n"
                             b"1 1 0 rg 250 648 100 100 re f\n"
                             b"0 1 1 rg 45 500 100 100 re f\n"
                             b"1 0 0 rg 200 300 100 100 re f\n")))))
pdf.save(os.path.join(OUT, "edges.pdf"))

pdf = pikepdf.new()
helvetica = Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Helvetica)
pdf.pages.append(pikepdf.Page(pdf.make_indirect(Dictionary(
    Type=Name.Page, MediaBox=Array([0, 0, 600, 800]), TrimBox=Array([50, 50, 550, 750]),
    Resources=Dictionary(Font=Dictionary(F1=helvetica)),
    Contents=pdf.make_stream(b"BT /F1 12 Tf 200 400 Td (Inside) Tj ET\n"
                             b"BT /F1 12 Tf 60 300 Td (Left) Tj ET\n"
                             b"BT /F1 12 Tf 520 400 Td (Right) Tj ET\n"
                             b"0 0 1 rg 55 100 100 100 re f\n")))))
pdf.save(os.path.join(OUT, "zone.pdf"))

pdf = document([([0, 0, 600, 800], {"TrimBox": Array([50, 50, 550, 750])})])
page = pdf.pages[0].obj
BROKEN = b"/Tx BMC BT 0 g / 12 Tf 2 5 Td (x) Tj ET EMC\n"


def appearance(content, width, height):
    return pdf.make_stream(content, Type=Name.XObject, Subtype=Name.Form,
                           BBox=Array([0, 0, width, height]), Resources=Dictionary())


inside = pdf.make_indirect(Dictionary(
    Type=Name.Annot, Subtype=Name.Widget, FT=Name.Tx, T=String("inside"), F=4, P=page,
    Rect=Array([100, 600, 300, 620]), DA=String("/ 12 Tf 0 g"),
    AP=Dictionary(N=appearance(BROKEN, 200, 20))))
parent = pdf.make_indirect(Dictionary(FT=Name.Tx, T=String("parent"), DA=String("/Helv 12 Tf 0 g")))
kid = pdf.make_indirect(Dictionary(
    Type=Name.Annot, Subtype=Name.Widget, F=4, P=page, Parent=parent,
    Rect=Array([100, 500, 300, 520]),
    AP=Dictionary(N=appearance(b"0 0 1 rg 0 0 200 20 re f\n", 200, 20))))
parent.Kids = Array([kid])
outside = pdf.make_indirect(Dictionary(
    Type=Name.Annot, Subtype=Name.Widget, FT=Name.Tx, T=String("outside"), F=4, P=page,
    Rect=Array([5, 5, 45, 25]), DA=String("/ 12 Tf 0 g"),
    AP=Dictionary(N=appearance(BROKEN, 40, 20))))
page.Annots = Array([inside, kid, outside])
pdf.Root.AcroForm = Dictionary(Fields=Array([inside, parent, outside]), NeedAppearances=True,
                               DR=Dictionary(), DA=String("/Helv 12 Tf 0 g"))
pdf.save(os.path.join(OUT, "fields.pdf"))
