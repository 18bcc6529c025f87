#!/usr/bin/env python3
"""Writes the fixtures of the traced-path tests into a folder (argument 1) with pikepdf.

objects.pdf     a 400 x 300 page with a gray rectangle from (100, 50) to (300, 200)
two.pdf         two pages like objects.pdf
empty.pdf       an empty 400 x 300 page
rotated.pdf     a 300 x 400 page turned by /Rotate 90 with a gray rectangle from (50, 100) to
                (200, 300) of its page space, shown from (100, 100) to (300, 250)
colours.pdf     a 400 x 300 page with a cyan square from (50, 50) and a magenta one from
                (250, 50), both 100 wide (DeviceCMYK)

Usage: make_trace_path_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]


def save(name, media, contents, pages=1, rotate=None):
    pdf = pikepdf.new()
    for _ in range(pages):
        page = Dictionary(Type=Name.Page, MediaBox=Array(media), Resources=Dictionary(),
                          Contents=pdf.make_stream(contents))
        if rotate is not None:
            page.Rotate = rotate
        pdf.pages.append(pikepdf.Page(page))
    pdf.save(os.path.join(OUT, name))


save("objects.pdf", [0, 0, 400, 300], b"0.5 g 100 50 200 150 re f\n")
save("two.pdf", [0, 0, 400, 300], b"0.5 g 100 50 200 150 re f\n", pages=2)
save("empty.pdf", [0, 0, 400, 300], b"")
save("rotated.pdf", [0, 0, 300, 400], b"0.5 g 50 100 150 200 re f\n", rotate=90)
save("colours.pdf", [0, 0, 400, 300],
     b"1 0 0 0 k 50 50 100 100 re f 0 1 0 0 k 250 50 100 100 re f\n")
