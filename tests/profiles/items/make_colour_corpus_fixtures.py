#!/usr/bin/env python3
"""Writes the documents the colour items' corpus comparison runs over besides the corpus files,
into a folder (argument 1) with pikepdf, a writer other than ours.

inline.pdf: one page of three 2 by 2 inline images: one in an Indexed space over DeviceGray
named in the page's resources, one in DeviceRGB given directly, and one in an ICCBased space of
the sRGB profile named in the resources.

type3.pdf: one page showing the text "abc" of a Type 3 font in a Separation colour "Gold"
(alternate DeviceCMYK): the glyph a (d1) paints a 4 by 4 inline image mask, b (d1) an image-mask
XObject of its own resources, c (d0) a rectangle in DeviceRGB red of its own.

Usage: make_colour_corpus_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]

pdf = pikepdf.new()
with open("/usr/share/color/icc/sRGB.icc", "rb") as icc:
    srgb = pdf.make_stream(icc.read(), N=3, Alternate=Name.DeviceRGB)
indexed = Array([Name.Indexed, Name.DeviceGray, 1, pikepdf.String(b"\x00\xff")])
resources = Dictionary(ColorSpace=Dictionary(X0=indexed, I0=Array([Name.ICCBased, srgb])))
content = (b"q 30 0 0 30 10 10 cm BI /W 2 /H 2 /BPC 8 /CS /X0 ID \x00\x01\x01\x00 EI Q\n"
           b"q 30 0 0 30 50 10 cm BI /W 2 /H 2 /BPC 8 /CS /RGB ID "
           + bytes([255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255]) + b" EI Q\n"
           b"q 30 0 0 30 90 10 cm BI /W 2 /H 2 /BPC 8 /CS /I0 ID "
           + bytes([0, 0, 255, 255, 0, 0, 0, 255, 0, 128, 128, 128]) + b" EI Q\n")
page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 200, 100]), Resources=resources,
                  Contents=pdf.make_stream(content))
pdf.pages.append(pikepdf.Page(page))
pdf.save(os.path.join(OUT, "inline.pdf"), compress_streams=False,
         object_stream_mode=pikepdf.ObjectStreamMode.disable)

pdf = pikepdf.new()
tint = pdf.make_stream(b"{ dup 0.2 mul exch dup 0.4 mul exch 0 exch 0.1 mul }", FunctionType=4,
                       Domain=[0, 1], Range=[0, 1, 0, 1, 0, 1, 0, 1])
gold = Array([Name.Separation, Name.Gold, Name.DeviceCMYK, tint])
mask = pdf.make_stream(b"\x90\x60\x60\x90", Type=Name.XObject, Subtype=Name.Image, Width=4,
                       Height=4, ImageMask=True, BitsPerComponent=1)
glyph_a = pdf.make_stream(b"1000 0 0 0 1000 1000 d1\n"
                          b"q 1000 0 0 1000 0 0 cm BI /IM true /W 4 /H 4 /BPC 1 ID "
                          b"\x90\x60\x60\x90 EI Q\n")
glyph_b = pdf.make_stream(b"1000 0 0 0 1000 1000 d1\nq 1000 0 0 1000 0 0 cm /M0 Do Q\n",
                          Resources=Dictionary(XObject=Dictionary(M0=mask)))
glyph_c = pdf.make_stream(b"1000 0 d0\n1 0 0 rg 100 100 800 800 re f\n")
font = Dictionary(Type=Name.Font, Subtype=Name.Type3, FontBBox=[0, 0, 1000, 1000],
                  FontMatrix=[0.001, 0, 0, 0.001, 0, 0],
                  CharProcs=Dictionary(a=glyph_a, b=glyph_b, c=glyph_c),
                  Encoding=Dictionary(Type=Name.Encoding, Differences=[97, Name.a, Name.b, Name.c]),
                  FirstChar=97, LastChar=99, Widths=[1000, 1000, 1000],
                  Resources=Dictionary())
resources = Dictionary(ColorSpace=Dictionary(S0=gold), Font=Dictionary(T0=font))
content = b"/S0 cs 1 scn BT /T0 24 Tf 10 40 Td (abc) Tj ET\n"
page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 200, 100]), Resources=resources,
                  Contents=pdf.make_stream(content))
pdf.pages.append(pikepdf.Page(page))
pdf.save(os.path.join(OUT, "type3.pdf"), compress_streams=False,
         object_stream_mode=pikepdf.ObjectStreamMode.disable)
