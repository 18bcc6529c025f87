#!/usr/bin/env python3
"""Writes the fixtures of the hems-or-pockets tests into a folder (argument 1) with pikepdf, a
writer other than ours.

hems.pdf: two pages, media box 635 by 882 points, trim box 595 by 842 points at (20, 20), bleed
box 9 points beyond it on every side. The area outside the trim box is magenta (a hem must cut
it away); inside, a pale background and, along every edge, blocks of many colours, some of them
a few points deep, so that a copy that is shifted or not mirrored shows. Page 2 is the same page
turned by /Rotate 90.
flush.pdf: one page whose bleed box equals its trim box.

Usage: make_hem_fixtures.py OUT_FOLDER
"""
import os
import random
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]
MEDIA = [0, 0, 635, 882]
TRIM = [20, 20, 615, 862]
BLEED = [11, 11, 624, 871]


def artwork():
    rng = random.Random(279)
    ops = ["1 0 1 rg 0 0 635 882 re f", "1 1 0.85 rg 20 20 595 842 re f"]
    x0, y0, x1, y1 = TRIM
    band = 40
    for _ in range(160):
        side = rng.randrange(4)
        along = rng.uniform(0, 1)
        w = rng.choice([3, 6, 12, 25])
        length = rng.uniform(8, 60)
        colour = "%.3f %.3f %.3f rg" % (rng.random(), rng.random(), rng.random())
        if side in (0, 2):
            y = y0 + along * (y1 - y0 - length)
            depth = rng.uniform(0, band - w)
            x = x0 + depth if side == 0 else x1 - depth - w
            ops.append("%s %.2f %.2f %.2f %.2f re f" % (colour, x, y, w, length))
        else:
            x = x0 + along * (x1 - x0 - length)
            depth = rng.uniform(0, band - w)
            y = y0 + depth if side == 1 else y1 - depth - w
            ops.append("%s %.2f %.2f %.2f %.2f re f" % (colour, x, y, length, w))
    # A stripe of 2 points right at each edge.
    ops.append("0 0.4 0 rg 20 20 2 842 re f 0.6 0 0 rg 20 20 595 2 re f")
    ops.append("0 0 0.6 rg 613 20 2 842 re f 0.3 0.3 0.3 rg 20 860 595 2 re f")
    return ("\n".join(ops) + "\n").encode()


def add_page(pdf, trim, bleed, content, rotate=0):
    entries = Dictionary(Type=Name.Page, MediaBox=Array(MEDIA), TrimBox=Array(trim),
                         BleedBox=Array(bleed), Resources=Dictionary())
    if rotate:
        entries.Rotate = rotate
    entries.Contents = pdf.make_stream(content)
    pdf.pages.append(pikepdf.Page(entries))


ART = artwork()
pdf = pikepdf.new()
add_page(pdf, TRIM, BLEED, ART)
add_page(pdf, TRIM, BLEED, ART, rotate=90)
pdf.save(os.path.join(OUT, "hems.pdf"))

pdf = pikepdf.new()
add_page(pdf, TRIM, list(TRIM), ART)
pdf.save(os.path.join(OUT, "flush.pdf"))
