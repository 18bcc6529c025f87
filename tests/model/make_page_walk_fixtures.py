#!/usr/bin/env python3
"""Writes the page-walk fixtures into a folder (argument 1) with pikepdf, so that the files come
from a writer other than ours.

walk.pdf, page 1: a content of paths, a text, an image, a form (which paints the image again
and a path), a shading and an inline image; a transparency group in DeviceRGB; /Annots of a URI
link, a null, a square with a normal appearance, and a text note.
walk.pdf, page 2: no /Contents, one text note."""
import sys
import zlib

import pikepdf
from pikepdf import Array, Dictionary, Name, Stream, String

OUT = sys.argv[1]


def walk(path):
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(300, 300))
    pdf.add_blank_page(page_size=(300, 300))
    image = Stream(pdf, zlib.compress(bytes([255, 0, 0] * 4)))
    image.Type = Name.XObject
    image.Subtype = Name.Image
    image.Width = 2
    image.Height = 2
    image.ColorSpace = Name.DeviceRGB
    image.BitsPerComponent = 8
    image.Filter = Name.FlateDecode
    form = Stream(pdf, b"0 0 m 5 5 l S /Im1 Do\n")
    form.Type = Name.XObject
    form.Subtype = Name.Form
    form.BBox = Array([0, 0, 50, 50])
    form.Resources = Dictionary(XObject=Dictionary(Im1=image))
    shading = pdf.make_indirect(Dictionary(
        ShadingType=2, ColorSpace=Name.DeviceGray, Coords=Array([0, 0, 100, 0]),
        Function=Dictionary(FunctionType=2, Domain=Array([0, 1]), C0=Array([0]),
                            C1=Array([1]), N=1)))
    font = Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Helvetica)
    page = pdf.pages[0].obj
    page.Resources = Dictionary(XObject=Dictionary(Im1=image, Fm1=form),
                                Shading=Dictionary(Sh1=shading), Font=Dictionary(F1=font))
    page.Contents = pdf.make_stream(
        b"q 1 0 0 1 10 10 cm 0 0 100 100 re f Q\n"
        b"BT /F1 12 Tf 20 200 Td (Hi) Tj ET\n"
        b"q 20 0 0 20 50 50 cm /Im1 Do Q\n"
        b"/Fm1 Do\n"
        b"q 0 0 100 50 re W n /Sh1 sh Q\n"
        b"q 10 0 0 10 150 150 cm BI /W 1 /H 1 /CS /G /BPC 8 ID \x80 EI Q\n"
        b"0 0 m 50 50 l S\n")
    page.Group = Dictionary(S=Name.Transparency, CS=Name.DeviceRGB)
    link = pdf.make_indirect(Dictionary(
        Type=Name.Annot, Subtype=Name.Link, Rect=Array([10, 10, 50, 20]),
        A=Dictionary(S=Name.URI, URI=String("https://example.org/"))))
    appearance = Stream(pdf, b"0 0 1 rg 0 0 10 10 re f\n")
    appearance.Type = Name.XObject
    appearance.Subtype = Name.Form
    appearance.BBox = Array([0, 0, 10, 10])
    square = pdf.make_indirect(Dictionary(
        Type=Name.Annot, Subtype=Name.Square, Rect=Array([100, 100, 110, 110]),
        AP=Dictionary(N=appearance)))
    note = pdf.make_indirect(Dictionary(Type=Name.Annot, Subtype=Name.Text,
                                        Rect=Array([200, 200, 220, 220]),
                                        Contents=String("note")))
    page.Annots = Array([link, None, square, note])
    second = pdf.pages[1].obj
    if "/Contents" in second:
        del second["/Contents"]
    second.Annots = Array([pdf.make_indirect(Dictionary(
        Type=Name.Annot, Subtype=Name.Text, Rect=Array([0, 0, 10, 10])))])
    pdf.save(path)


walk(OUT + "/walk.pdf")
