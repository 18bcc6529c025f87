#!/usr/bin/env python3
"""Writes the fixtures of the bleed-check tests into a folder (argument 1) with pikepdf, a writer
other than ours.

bleed.pdf: two pages, trim box 595 by 842 points at (10, 10), bleed box 3 mm beyond it on every
side, a background rectangle ending at the trim line.
no_bleed.pdf: one page whose bleed box equals its trim box.
wide.pdf: one page with a trim box 2000 points wide.

Usage: make_bleed_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]
MM3 = 3 * 72 / 25.4


def add_page(pdf, trim, bleed, content=b""):
    media = [trim[0] - 20, trim[1] - 20, trim[2] + 20, trim[3] + 20]
    entries = Dictionary(Type=Name.Page, MediaBox=Array(media), TrimBox=Array(trim),
                         BleedBox=Array(bleed), Resources=Dictionary())
    entries.Contents = pdf.make_stream(content)
    pdf.pages.append(pikepdf.Page(entries))


def grown(box, by):
    return [box[0] - by, box[1] - by, box[2] + by, box[3] + by]


TRIM = [10, 10, 605, 852]
BACKGROUND = b"0.2 g 10 10 595 842 re f\n"

pdf = pikepdf.new()
add_page(pdf, TRIM, grown(TRIM, MM3), BACKGROUND)
add_page(pdf, TRIM, grown(TRIM, MM3), BACKGROUND)
pdf.save(os.path.join(OUT, "bleed.pdf"))

pdf = pikepdf.new()
add_page(pdf, TRIM, list(TRIM), BACKGROUND)
pdf.save(os.path.join(OUT, "no_bleed.pdf"))

WIDE = [10, 10, 2010, 500]
pdf = pikepdf.new()
add_page(pdf, WIDE, grown(WIDE, MM3))
pdf.save(os.path.join(OUT, "wide.pdf"))
