#!/usr/bin/env python3
"""Gives pages of PDF files a bleed box 9 points beyond the trim box, with pikepdf (a writer
other than ours): each page's displayed box (crop box, else media box) becomes its trim box, the
media box grows by 20 points and the bleed box lies 9 points beyond the trim box. Only the first
two pages are kept. Files pikepdf cannot open, encrypted ones and those qpdf --check does not
pass are skipped.

Usage: give_bleed_boxes.py OUT_FOLDER LIMIT FILE...
Prints one line per written file: its name in OUT_FOLDER and its page count.
"""
import os
import subprocess
import sys

import pikepdf
from pikepdf import Array

OUT, LIMIT, FILES = sys.argv[1], int(sys.argv[2]), sys.argv[3:]

written = 0
for path in FILES:
    if written >= LIMIT:
        break
    if subprocess.run(["qpdf", "--check", path], capture_output=True).returncode != 0:
        continue
    try:
        pdf = pikepdf.open(path)
        if pdf.is_encrypted or len(pdf.pages) == 0:
            continue
        while len(pdf.pages) > 2:
            del pdf.pages[-1]
        for page in pdf.pages:
            box = [float(v) for v in page.trimbox] if "/TrimBox" in page.obj else \
                [float(v) for v in page.cropbox]
            x0, y0, x1, y1 = min(box[0], box[2]), min(box[1], box[3]), max(box[0], box[2]), \
                max(box[1], box[3])
            if x1 - x0 < 40 or y1 - y0 < 40:
                raise ValueError("page too small")
            page.obj.TrimBox = Array([x0, y0, x1, y1])
            page.obj.BleedBox = Array([x0 - 9, y0 - 9, x1 + 9, y1 + 9])
            page.obj.MediaBox = Array([x0 - 20, y0 - 20, x1 + 20, y1 + 20])
            if "/CropBox" in page.obj:
                del page.obj["/CropBox"]
        name = "bleed-%02d.pdf" % written
        pdf.save(os.path.join(OUT, name))
        print(name, len(pdf.pages))
        written += 1
    except Exception:
        continue
