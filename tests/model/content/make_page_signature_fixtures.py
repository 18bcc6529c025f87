#!/usr/bin/python3
"""Writes signature-page.pdf into the folder given, written by pikepdf: one page whose content
the tests replace, with the resources F1 (Type 1 Helvetica), Im1 (a 1 x 1 DeviceGray image) and
Fm1 (a form whose content opens a marked-content level it never closes and fills a rectangle
in it: "/A BMC 0 0 1 1 re f").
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

page = pdf.add_blank_page(page_size=(200, 200))
page.Resources = Dictionary(
    Font=Dictionary(F1=Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Helvetica)),
    XObject=Dictionary(Im1=image, Fm1=form),
)
pdf.save(folder + "/signature-page.pdf")
