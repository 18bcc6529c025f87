#!/usr/bin/env python3
"""Counts the filled paths of a PDF's pages, as mutool trace reads them, that come close to the
trim edge without reaching into the bleed: per side, the path's bounds meet the band of width
CLOSE inside the trim box's edge and do not reach the line EXTEND beyond it. The trim box is
what pikepdf reads of the page (else the crop box, else the media box). The check grows each
object by a point when it tests what it touches: the fixtures keep their objects clear of that
slack. Prints one number.

Usage: close_to_edge_trace.py FILE CLOSE EXTEND
"""
import subprocess
import sys

import pikepdf

FILE = sys.argv[1]
CLOSE, EXTEND = float(sys.argv[2]), float(sys.argv[3])
lines = subprocess.run([sys.executable, __file__.replace("close_to_edge_trace", "fill_boxes_trace"),
                        FILE], check=True, capture_output=True, text=True).stdout.splitlines()
with pikepdf.open(FILE) as pdf:
    trims = []
    for page in pdf.pages:
        box = page.obj.get("/TrimBox", page.obj.get("/CropBox", page.obj.get("/MediaBox")))
        trims.append([float(v) for v in box])


def meets(a, b):
    return a[0] <= b[2] and a[2] >= b[0] and a[1] <= b[3] and a[3] >= b[1]


count = 0
for line in lines:
    words = line.split()
    page = int(words[0][1:])
    x0, y0, x1, y1 = (float(v) for v in words[-4:])
    t0, u0, t1, u1 = trims[page - 1]
    sides = [
        ((t0, u0, t0 + CLOSE, u1), x0 <= t0 - EXTEND),
        ((t1 - CLOSE, u0, t1, u1), x1 >= t1 + EXTEND),
        ((t0, u1 - CLOSE, t1, u1), y1 >= u1 + EXTEND),
        ((t0, u0, t1, u0 + CLOSE), y0 <= u0 - EXTEND),
    ]
    if any(meets((x0, y0, x1, y1), band) and not reaches for band, reaches in sides):
        count += 1
print(count)
