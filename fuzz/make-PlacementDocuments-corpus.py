#!/usr/bin/env python3
"""Writes the seed corpus of the PlacementDocuments fuzz target into
fuzz/corpus/PlacementDocuments/ with pikepdf: a page painting a form, a page turned by 90, a
page whose media box has no width, one with a huge box, one with a box of infinite extent
written as 1e308, one turned by 45 (no quarter turn) with a degenerate cm in its content.
"""
import os

import pikepdf
from pikepdf import Array, Dictionary, Name

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus", "PlacementDocuments")
os.makedirs(OUT, exist_ok=True)

CONTENT = b"1 0 0 rg 10 10 50 80 re f 0 0 1 RG 2 w 5 5 m 90 90 l S\n"


def write(name, media, content=CONTENT, rotate=None, form=False, trim=None):
    pdf = pikepdf.new()
    resources = Dictionary()
    if form:
        resources.XObject = Dictionary(Fm=pdf.make_stream(
            b"0 1 0 rg 0 0 40 40 re f\n", Type=Name.XObject, Subtype=Name.Form,
            BBox=Array([0, 0, 40, 40]), Resources=Dictionary()))
        content += b"q 2 0 0 2 50 50 cm /Fm Do Q\n"
    page = Dictionary(Type=Name.Page, MediaBox=Array(media), Resources=resources,
                      Contents=pdf.make_stream(content))
    if rotate is not None:
        page.Rotate = rotate
    if trim is not None:
        page.TrimBox = Array(trim)
    pdf.pages.append(pikepdf.Page(page))
    pdf.save(os.path.join(OUT, name), compress_streams=False)


write("form.pdf", [0, 0, 200, 200], form=True, trim=[10, 10, 190, 190])
write("turned.pdf", [0, 0, 300, 150], rotate=90)
write("no-width.pdf", [50, 0, 50, 200])
write("huge.pdf", [-1e30, -1e30, 1e30, 1e30])
write("unbounded.pdf", [0, 0, 1e308, 1e308], trim=[0, 0, 1e308, 10])
write("odd-turn.pdf", [0, 0, 100, 100], content=b"0 0 0 0 0 0 cm " + CONTENT, rotate=45)
