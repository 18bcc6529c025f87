#!/usr/bin/env python3
"""Writes the fixture of the varnish tests into a folder (argument 1) with pikepdf, a writer other
than ours.

varnish.pdf, pages of 200 x 200, one painted object each:
  1  a square 50..150 filled in DeviceCMYK 1 0 0 0 and stroked 10 wide in 0 1 0 0 (B)
  2  the square only stroked in 0 1 0 0 (S)
  3  a text "AB" filled in 0 0 1 0
  4  a 2 x 2 DeviceRGB image drawn over 40..160
  5  a 2 x 2 stencil mask (the left column painted) over 40..160, filled in 0 0 0 1
  6  an axial shading in DeviceCMYK under the clip 20..120
  7  the shading under a clip of -20000..20000
  8  the shading (its /BBox 100..150) under the clip 0..10: clipped away entirely
wide-shading.pdf and clipped-away.pdf: pages 7 and 8 alone.

Usage: make_varnish_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]


def shading(bbox=None):
    sh = Dictionary(ShadingType=2, ColorSpace=Name.DeviceCMYK, Coords=Array([0, 0, 200, 0]),
                    Extend=Array([True, True]),
                    Function=Dictionary(FunctionType=2, Domain=Array([0, 1]),
                                        C0=Array([1, 0, 0, 0]), C1=Array([0, 0, 1, 0]), N=1))
    if bbox:
        sh.BBox = Array(bbox)
    return sh


def add_page(pdf, content, **resources):
    new = pdf.add_blank_page(page_size=(200, 200))
    new.obj.Resources = Dictionary(**resources)
    new.obj.Contents = pdf.make_stream(content)


def single(name, content, **resources):
    pdf = pikepdf.new()
    add_page(pdf, content, **resources)
    pdf.save(os.path.join(OUT, name))


def main():
    pdf = pikepdf.new()

    def page(content, **resources):
        add_page(pdf, content, **resources)

    page(b"q 1 0 0 0 k 0 1 0 0 K 10 w 50 50 100 100 re B Q\n")
    page(b"q 0 1 0 0 K 10 w 50 50 100 100 re S Q\n")
    font = Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Helvetica,
                      Encoding=Name.WinAnsiEncoding)
    page(b"q 0 0 1 0 k BT /F1 80 Tf 20 60 Td (AB) Tj ET Q\n", Font=Dictionary(F1=font))
    image = pdf.make_stream(bytes([255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0]),
                            Type=Name.XObject, Subtype=Name.Image, Width=2, Height=2,
                            ColorSpace=Name.DeviceRGB, BitsPerComponent=8)
    page(b"q 120 0 0 120 40 40 cm /Im Do Q\n", XObject=Dictionary(Im=image))
    # One bit per sample, rows padded to a byte: 0 paints, so the left column is painted.
    mask = pdf.make_stream(bytes([0x40, 0x40]), Type=Name.XObject, Subtype=Name.Image, Width=2,
                           Height=2, ImageMask=True, BitsPerComponent=1)
    page(b"q 0 0 0 1 k 120 0 0 120 40 40 cm /Im Do Q\n", XObject=Dictionary(Im=mask))
    page(b"q 20 20 100 100 re W n /Sh sh Q\n", Shading=Dictionary(Sh=shading()))
    page(b"q -20000 -20000 40000 40000 re W n /Sh sh Q\n", Shading=Dictionary(Sh=shading()))
    page(b"q 0 0 10 10 re W n /Sh sh Q\n",
         Shading=Dictionary(Sh=shading([100, 100, 150, 150])))
    pdf.save(os.path.join(OUT, "varnish.pdf"))
    single("wide-shading.pdf", b"q -20000 -20000 40000 40000 re W n /Sh sh Q\n",
           Shading=Dictionary(Sh=shading()))
    single("clipped-away.pdf", b"q 0 0 10 10 re W n /Sh sh Q\n",
           Shading=Dictionary(Sh=shading([100, 100, 150, 150])))


main()
