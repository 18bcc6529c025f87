#!/usr/bin/env python3
"""Writes the fixture of the page rotation normalisation into a folder (argument 1) with pikepdf,
a writer other than ours: rotate.pdf, six pages, each marked by two filled rectangles at opposite
corners of different sizes, so that any turn or mirror shows:
 1. landscape 300 x 200, /Rotate 0;
 2. portrait box 200 x 300 turned by 90 (shown landscape);
 3. the same turned by 270;
 4. landscape box 300 x 200 turned by 90 (shown portrait);
 5. portrait 200 x 300 turned by 180;
 6. square 200 x 200, /Rotate 0.

Usage: make_normalize_rotate_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]
pdf = pikepdf.new()
for w, h, rotate in ((300, 200, 0), (200, 300, 90), (200, 300, 270), (300, 200, 90),
                     (200, 300, 180), (200, 200, 0)):
    content = "0 0 1 rg 5 5 60 30 re f 1 0 0 rg %d %d 20 40 re f\n" % (w - 25, h - 45)
    page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, w, h]), Rotate=rotate,
                      Resources=Dictionary(), Contents=pdf.make_stream(content.encode()))
    pdf.pages.append(pikepdf.Page(page))
pdf.save(os.path.join(OUT, "rotate.pdf"))
