#!/usr/bin/python3
"""Writes signature-page.pdf into the folder given, written by pikepdf.

Page 1, without contents of its own (the tests read theirs into it), has the resources F1 (Type 1 Helvetica), Im1 (a 1 x 1 DeviceGray image) and
Fm1 (a form whose content opens a marked-content level it never closes and fills a rectangle
in it: "/A BMC 0 0 1 1 re f") and F3 (a Type 3 font whose one glyph, "a", has a procedure that
cannot be read: "w" without its operand).
Page 2: the content "0 0 1 1 re f" and a Square annotation whose appearance strokes a line.
Page 3: a content that cannot be read ("0 0 m 1 1 l w S": "w" without its operand).
"""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

folder = sys.argv[1]
pdf = pikepdf.new()

image = pikepdf.Stream(pdf, b"\x80")
image.Type = Name.XObject
image.Subtype = Name.Image
image.Width = 1
image.Height = 1
image.ColorSpace = Name.DeviceGray
image.BitsPerComponent = 8

form = pikepdf.Stream(pdf, b"/A BMC 0 0 1 1 re f")
form.Type = Name.XObject
form.Subtype = Name.Form
form.BBox = Array([0, 0, 10, 10])

glyph = pikepdf.Stream(pdf, b"500 0 d0 0 0 m 1 1 l w S")
type3 = Dictionary(
    Type=Name.Font, Subtype=Name.Type3, FontBBox=Array([0, 0, 1000, 1000]),
    FontMatrix=Array([0.001, 0, 0, 0.001, 0, 0]), FirstChar=97, LastChar=97, Widths=Array([500]),
    Encoding=Dictionary(Type=Name.Encoding, Differences=Array([97, Name.a])),
    CharProcs=Dictionary(a=glyph), Resources=Dictionary())

page = pdf.add_blank_page(page_size=(200, 200))
page.Resources = Dictionary(
    Font=Dictionary(F1=Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Helvetica),
                    F3=type3),
    XObject=Dictionary(Im1=image, Fm1=form),
)
second = pdf.add_blank_page(page_size=(200, 200))
second.Contents = pdf.make_stream(b"0 0 1 1 re f")
appearance = pikepdf.Stream(pdf, b"0 0 m 5 5 l S")
appearance.Type = Name.XObject
appearance.Subtype = Name.Form
appearance.BBox = Array([0, 0, 10, 10])
second.Annots = Array([pdf.make_indirect(Dictionary(
    Type=Name.Annot, Subtype=Name.Square, Rect=Array([10, 10, 20, 20]),
    AP=Dictionary(N=appearance)))])

third = pdf.add_blank_page(page_size=(200, 200))
third.Contents = pdf.make_stream(b"0 0 m 1 1 l w S")

pdf.save(folder + "/signature-page.pdf")
