#!/usr/bin/env python3
"""Compares the plates Ghostscript's tiffsep device separates of two PDF files (36 dpi): per page
one line with
  the number of pixels the named separation inks in the second file, and the box of them,
  the number of pixels any process plate inks in the first file, and the box of them,
  "same" when every process plate of the second file equals that of the first, else "changed",
  the names of the spot separations of the second file's page, comma-separated ("-" for none).
A pixel counts as inked at 10 % or more; a box is "x0 y0 x1 y1" in pixels from the top left,
"-" when nothing is inked.

Usage: varnish_plates.py FIRST.pdf SECOND.pdf SEPARATION WORKDIR
"""
import glob
import os
import re
import subprocess
import sys

from PIL import Image, ImageChops

PROCESS = ("Cyan", "Magenta", "Yellow", "Black")
first, second, name, work = sys.argv[1:5]


def separate(pdf, tag):
    out = os.path.join(work, tag)
    os.makedirs(out, exist_ok=True)
    subprocess.run(["gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=tiffsep", "-r36",
                    "-o", os.path.join(out, "p%d.tif"), pdf], check=True)
    pages = {}
    for path in glob.glob(os.path.join(out, "p*(*).tif")):
        m = re.match(r"p(\d+)\((.*)\)\.tif$", os.path.basename(path))
        pages.setdefault(int(m.group(1)), {})[m.group(2)] = Image.open(path).convert("L")
    return pages


def inked(image):
    # tiffsep plates hold 0 for full ink and 255 for none.
    return image.point(lambda v: 255 if v <= 229 else 0)


def describe(mask):
    box = mask.getbbox()
    count = sum(1 for v in mask.getdata() if v)
    return "%d %s" % (count, "%d %d %d %d" % box if box else "-")


a = separate(first, "first")
b = separate(second, "second")
for number in sorted(b):
    plates = b[number]
    varnish = inked(plates[name]) if name in plates else Image.new("L", (1, 1))
    ink = None
    for colorant in PROCESS:
        m = inked(a[number][colorant])
        ink = m if ink is None else ImageChops.lighter(ink, m)
    same = all(ImageChops.difference(a[number][c], plates[c]).getbbox() is None
               for c in PROCESS)
    spots = sorted(n for n in plates if n not in PROCESS)
    print("%s %s %s %s" % (describe(varnish), describe(ink), "same" if same else "changed",
                           ",".join(spots) or "-"))
