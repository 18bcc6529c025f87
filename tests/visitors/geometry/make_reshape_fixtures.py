#!/usr/bin/env python3
"""Writes the fixtures of the aspect-ratio and angle tests into a folder (argument 1) with
pikepdf, a writer other than ours: an image placed 100 wide and 50 high, one 60 x 30 turned by
30 degrees, and the pages they are expected to become (square about the same centre; turned
back about the centre of its box).

Usage: make_reshape_fixtures.py OUT_FOLDER
"""
import math
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]


def write(name, cm):
    pdf = pikepdf.new()
    image = pdf.make_stream(b"\x00\x00\xff\xff\x00\x00\x00\xff\x00\x80\x80\x80", Type=Name.XObject,
                            Subtype=Name.Image, Width=2, Height=2,
                            ColorSpace=Name.DeviceRGB, BitsPerComponent=8)
    content = b"q " + b" ".join(b"%.6f" % v for v in cm) + b" cm /Im Do Q\n"
    pdf.pages.append(pikepdf.Page(Dictionary(
        Type=Name.Page, MediaBox=Array([0, 0, 250, 250]),
        Resources=Dictionary(XObject=Dictionary(Im=image)), Contents=pdf.make_stream(content))))
    pdf.save(os.path.join(OUT, name))


write("wide.pdf", [100, 0, 0, 50, 50, 50])
# Box 50 50 150 100, centre 100 75: 100 x 100 about it.
write("wide-square.pdf", [100, 0, 0, 100, 50, 25])
c, s = math.cos(math.radians(30)), math.sin(math.radians(30))
turned = [60 * c, 60 * s, -30 * s, 30 * c, 100, 100]
write("turned.pdf", turned)
# The centre of the turned image's box is the centre of the image; turned back it is 60 x 30.
corners = [(100 + 60 * c * x - 30 * s * y, 100 + 60 * s * x + 30 * c * y)
           for x in (0, 1) for y in (0, 1)]
cx = (min(p[0] for p in corners) + max(p[0] for p in corners)) / 2
cy = (min(p[1] for p in corners) + max(p[1] for p in corners)) / 2
write("turned-straight.pdf", [60, 0, 0, 30, cx - 30, cy - 15])
