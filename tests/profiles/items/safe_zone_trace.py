#!/usr/bin/env python3
"""Counts the texts of a PDF's pages, as mutool trace reads them, that reach out of the safe
zone: the trim box pikepdf reads of the page (else the crop box, else the media box) less the
margins. The glyph origins are taken as page coordinates (the fixtures draw without a cm).
A text's bounds run from its first glyph's origin to the last glyph's advance, and from
a fifth of the font size below the baseline to three quarters of it above (the fixtures place
their texts clear of that margin of doubt). Prints one number.

Usage: safe_zone_trace.py FILE LEFT RIGHT TOP BOTTOM
"""
import subprocess
import sys
import xml.etree.ElementTree as ET

import pikepdf

FILE = sys.argv[1]
LEFT, RIGHT, TOP, BOTTOM = (float(v) for v in sys.argv[2:6])
with pikepdf.open(FILE) as pdf:
    zones = []
    for page in pdf.pages:
        box = page.obj.get("/TrimBox", page.obj.get("/CropBox", page.obj.get("/MediaBox")))
        x0, y0, x1, y1 = (float(v) for v in box)
        zones.append((x0 + LEFT, y0 + BOTTOM, x1 - RIGHT, y1 - TOP))

trace = subprocess.run(["mutool", "trace", FILE], check=True, capture_output=True,
                       text=True).stdout
count = 0
for page in ET.fromstring(trace).iter("page"):
    zx0, zy0, zx1, zy1 = zones[int(page.get("number")) - 1]
    for text in page.iter("fill_text"):
        xs, ys = [], []
        for span in text.iter("span"):
            size = abs(float(span.get("trm").split()[3]))
            for glyph in span.iter("g"):
                x, y = float(glyph.get("x")), float(glyph.get("y"))
                xs += [x, x + float(glyph.get("adv")) * size]
                ys += [y - 0.2 * size, y + 0.75 * size]
        if xs and (min(xs) < zx0 or max(xs) > zx1 or min(ys) < zy0 or max(ys) > zy1):
            count += 1
print(count)
