#!/usr/bin/env python3
"""Writes the fixtures of the page-format check into a folder (argument 1) with pikepdf, a writer
other than ours: pages of widths on and off a grid of columns 100 wide with a spacing of 10, all
210 high, and one page turned by 90.

Usage: make_page_format_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]
pdf = pikepdf.new()
pages = [([0, 0, w, 210], {}) for w in (100, 210, 320.2, 320.3, 325, 99.8, 99.5, 90)]
# Shown 325 wide: its page-space height.
pages.append(([0, 0, 210, 325], {"Rotate": 90}))
for media, entries in pages:
    page = Dictionary(Type=Name.Page, MediaBox=Array(media), Resources=Dictionary(),
                      Contents=pdf.make_stream(b"10 10 m 90 90 l S\n"))
    for key, value in entries.items():
        page[Name("/" + key)] = value
    pdf.pages.append(pikepdf.Page(page))
pdf.save(os.path.join(OUT, "grid.pdf"))
