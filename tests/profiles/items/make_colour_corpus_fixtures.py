#!/usr/bin/env python3
"""Writes the documents the colour items' corpus comparison runs over besides the corpus files,
into a folder (argument 1) with pikepdf, a writer other than ours.

inline.pdf: one page of three 2 by 2 inline images: one in an Indexed space over DeviceGray
named in the page's resources, one in DeviceRGB given directly, and one in an ICCBased space of
the sRGB profile named in the resources.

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
