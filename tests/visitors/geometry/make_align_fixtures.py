#!/usr/bin/env python3
"""Writes the fixtures of the align tests into a folder (argument 1) with pikepdf, a writer other
than ours: three filled rectangles on a page with a crop box, alone or with the first two marked
as one object group, or the first inside a clip of its own.

Usage: make_align_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]
# x0 y0 width height: 10, 20 and 30 wide, spanning x 20 to 120.
RECTS = [(20, 10, 10, 10), (40, 100, 20, 20), (90, 200, 30, 30)]


def rect(r):
    return b"%d %d %d %d re f\n" % r


def write(name, content, extra=None):
    pdf = pikepdf.new()
    page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 300, 300]),
                      CropBox=Array([15, 5, 290, 295]), Contents=pdf.make_stream(content))
    if extra:
        page.Resources = extra
    pdf.pages.append(pikepdf.Page(page))
    pdf.save(os.path.join(OUT, name))


write("three.pdf", b"0 0 1 rg\n" + b"".join(rect(r) for r in RECTS))
write("grouped.pdf", b"0 0 1 rg\n/TOLK:Group <</GroupID /g1>> BDC\n" + rect(RECTS[0]) +
      rect(RECTS[1]) + b"EMC\n" + rect(RECTS[2]))
write("clipped.pdf", b"0 0 1 rg\nq 18 8 16 16 re W n\n" + rect(RECTS[0]) + b"Q\n" +
      rect(RECTS[1]) + rect(RECTS[2]))
