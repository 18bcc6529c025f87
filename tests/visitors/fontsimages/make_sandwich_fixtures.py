#!/usr/bin/env python3
"""Writes the fixtures of the render sandwich tests into a folder (argument 1) with pikepdf, a
writer other than ours. Every page is 144 x 72 pt; the text is in Helvetica, not embedded.

  sandwich-text.pdf     only a line of text;
  sandwich-apart.pdf    a red rectangle, a line of text, a blue stroked square, none overlapping;
  sandwich-stack.pdf    an image, a text over it and a second image over the text: the second
                        image cannot join the first one's run;
  sandwich-multiply.pdf a text and a path over it with blend mode Multiply;
  sandwich-group.pdf    a transparency-group form of a red and a blue rectangle beside a text.
"""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]


def page_file(name, content, images=False, multiply=False, group=False):
    pdf = pikepdf.new()
    resources = Dictionary(Font=Dictionary(F1=Dictionary(Type=Name.Font, Subtype=Name.Type1,
                                                         BaseFont=Name.Helvetica)))
    if images:
        def image(colour):
            return pdf.make_stream(bytes(colour) * 16, Type=Name.XObject, Subtype=Name.Image,
                                   Width=4, Height=4, ColorSpace=Name.DeviceRGB,
                                   BitsPerComponent=8)
        resources.XObject = Dictionary(Im0=image([255, 0, 0]), Im1=image([0, 0, 255]))
    if multiply:
        resources.ExtGState = Dictionary(G0=Dictionary(Type=Name.ExtGState, BM=Name.Multiply))
    if group:
        resources.XObject = Dictionary(Fm0=pdf.make_stream(
            b"1 0 0 rg 4 4 20 20 re f 0 0 1 rg 10 30 20 20 re f", Type=Name.XObject,
            Subtype=Name.Form, BBox=Array([0, 0, 40, 60]),
            Group=Dictionary(S=Name.Transparency, I=True, CS=Name.DeviceRGB)))
    page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 144, 72]), Resources=resources,
                      Contents=pdf.make_stream(content))
    pdf.pages.append(pikepdf.Page(page))
    pdf.save(f"{OUT}/{name}")


TEXT = b"BT /F1 14 Tf 0 g 30 30 Td (Sandwich) Tj ET\n"
page_file("sandwich-text.pdf", TEXT)
page_file("sandwich-apart.pdf",
          b"1 0 0 rg 4 4 20 20 re f\n" + TEXT + b"0 0 1 RG 2 w 120 44 20 20 re S\n")
page_file("sandwich-stack.pdf",
          b"q 60 0 0 50 20 10 cm /Im0 Do Q\n" + TEXT + b"q 40 0 0 40 80 20 cm /Im1 Do Q\n",
          images=True)
page_file("sandwich-multiply.pdf", TEXT + b"q /G0 gs 1 1 0 rg 20 20 60 30 re f Q\n",
          multiply=True)
page_file("sandwich-group.pdf", b"/Fm0 Do\n" + TEXT, group=True)
