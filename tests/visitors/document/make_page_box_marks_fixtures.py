#!/usr/bin/env python3
"""Writes the fixtures of the page-box marks tests into a folder (argument 1) with pikepdf, a
writer other than ours: one-page files with the media, trim and bleed boxes of each case and a
gray square as content, and a file with a page without a trim box.

Usage: make_page_box_marks_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]


def write(name, media, trim=None, bleed=None):
    pdf = pikepdf.new()
    page = Dictionary(Type=Name.Page, MediaBox=Array(media),
                      Contents=pdf.make_stream(b"0.5 g 10 10 20 20 re f\n"))
    if trim:
        page.TrimBox = Array(trim)
    if bleed:
        page.BleedBox = Array(bleed)
    pdf.pages.append(pikepdf.Page(page))
    pdf.save(os.path.join(OUT, name))


write("tall.pdf", [-40, -40, 140, 240], [0, 0, 100, 200], [0, 0, 100, 200])
write("wide-bleed.pdf", [0, 0, 300, 400], [20, 20, 280, 380], [11, 11, 289, 389])
write("narrow-bleed.pdf", [0, 0, 300, 400], [50, 50, 250, 350], [45, 45, 255, 355])
write("far-bleed.pdf", [0, 0, 300, 400], [50, 50, 250, 350], [20, 45, 255, 355])
write("no-trim.pdf", [0, 0, 300, 400])
