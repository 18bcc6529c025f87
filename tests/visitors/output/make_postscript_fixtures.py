#!/usr/bin/env python3
"""Writes the fixtures of the PostScript and invisible-object tests into a folder (argument 1)
with pikepdf, a writer other than ours.

postscript.pdf, page 1: two "PS" operators and a PostScript XObject in the page content, a form
drawing another PostScript XObject, a soft mask whose group draws one, and an annotation whose
appearance draws one, around filled squares. Page 2 paints without PostScript.
invisible.pdf: text in rendering modes 3 (invisible), 1 (stroke only) and 0, a path ended
without painting, a white and a black filled square, an image, and invisible text inside a form.

Usage: make_postscript_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]


def form(pdf, data, bbox, resources=None):
    return pdf.make_stream(data, Type=Name.XObject, Subtype=Name.Form, BBox=Array(bbox),
                           Resources=resources if resources is not None else Dictionary())


def postscript(pdf):
    return pdf.make_stream(b"/Times-Roman findfont 12 scalefont setfont\n",
                           Type=Name.XObject, Subtype=Name.PS)


pdf = pikepdf.new()
ps_resources = lambda: Dictionary(XObject=Dictionary(PS0=postscript(pdf)))
inner = form(pdf, b"0 1 0 rg 10 10 30 30 re f /PS0 Do\n", [0, 0, 100, 100], ps_resources())
mask_group = form(pdf, b"1 g 0 0 600 800 re f /PS0 Do\n", [0, 0, 600, 800], ps_resources())
mask_group.Group = Dictionary(S=Name.Transparency, CS=Name.DeviceGray)
soft_mask = Dictionary(Type=Name.Mask, S=Name.Luminosity, G=mask_group)
appearance = form(pdf, b"0 0 1 rg 0 0 20 20 re f /PS0 Do\n", [0, 0, 20, 20], ps_resources())
annotation = pdf.make_indirect(Dictionary(Type=Name.Annot, Subtype=Name.Square,
                                          Rect=Array([400, 400, 420, 420]), F=4,
                                          AP=Dictionary(N=appearance)))
resources = Dictionary(
    XObject=Dictionary(PS0=postscript(pdf), Fm0=inner),
    ExtGState=Dictionary(GS0=Dictionary(Type=Name.ExtGState, SMask=soft_mask)))
content = (b"q (gsave 1 0 0 setrgbcolor) PS 1 0 0 rg 100 100 50 50 re f Q\n"
           b"/PS0 Do\n"
           b"q 1 0 0 1 200 200 cm /Fm0 Do Q\n"
           b"(grestore) PS\n"
           b"q /GS0 gs 0 0 1 rg 300 300 80 80 re f Q\n")
page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 600, 800]), Resources=resources,
                  Contents=pdf.make_stream(content), Annots=Array([annotation]))
pdf.pages.append(pikepdf.Page(page))
plain = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 600, 800]), Resources=Dictionary(),
                   Contents=pdf.make_stream(b"0 0 0 rg 50 50 100 100 re f\n"))
pdf.pages.append(pikepdf.Page(plain))
pdf.save(os.path.join(OUT, "postscript.pdf"))

pdf = pikepdf.new()
font = pdf.make_indirect(Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Helvetica))
image = pdf.make_stream(b"\x00\x80\xff\x40", Type=Name.XObject, Subtype=Name.Image, Width=2,
                        Height=2, ColorSpace=Name.DeviceGray, BitsPerComponent=8)
hidden_form = form(pdf, b"BT /F1 12 Tf 3 Tr 10 10 Td (in a form) Tj ET\n", [0, 0, 200, 50],
                   Dictionary(Font=Dictionary(F1=font)))
resources = Dictionary(Font=Dictionary(F1=font), XObject=Dictionary(Im0=image, Fm0=hidden_form))
content = (b"BT /F1 24 Tf 3 Tr 100 700 Td (Hidden) Tj ET\n"
           b"BT /F1 24 Tf 1 Tr 100 650 Td (Outlined) Tj ET\n"
           b"BT /F1 24 Tf 0 Tr 100 600 Td (Filled) Tj ET\n"
           b"100 500 50 50 re n\n"
           b"1 g 200 500 50 50 re f\n"
           b"0 g 300 500 50 50 re f\n"
           b"q 50 0 0 50 100 300 cm /Im0 Do Q\n"
           b"q 1 0 0 1 100 200 cm /Fm0 Do Q\n")
page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 600, 800]), Resources=resources,
                  Contents=pdf.make_stream(content))
pdf.pages.append(pikepdf.Page(page))
pdf.save(os.path.join(OUT, "invisible.pdf"))
