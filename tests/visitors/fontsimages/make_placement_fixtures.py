#!/usr/bin/env python3
"""Writes the fixtures of the placement-check tests into a folder (argument 1) with pikepdf, a
writer other than ours.

placement.pdf: one page of nine filled squares, each under a matrix of its own:
  1. [-1 0 0 1 100 0]: mirrored;
  2. [-1 0 0 -1 200 200]: a half turn;
  3. [1 0 0.02 1 0 0]: sheared by more than a degree;
  4. [1 0 0.017 1 0 0]: sheared by less;
  5. turned by 30 degrees; 6. by 90; 7. by 3; 8. by 87; 9. by 10.
rotated-page.pdf: an unturned square on a page with /Rotate 90.
scaling.pdf: four 10 x 10 gray images placed [100 0 0 50 ...], [100 0 0 110 ...],
  [0 100 -100 0 ...] and [100 0 0 100 ...].
degenerate.pdf: the image placed with an edge of no length: [0 0 0 50 ...], [100 0 0 0 ...]
  and [0 0 0 0 ...], and once [100 0 0 50 ...].

Usage: make_placement_fixtures.py OUT_FOLDER
"""
import math
import os
import sys
import zlib

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]


def turn(degrees, x, y):
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return b"%.6f %.6f %.6f %.6f %d %d" % (c, s, -s, c, x, y)


SQUARE = b" cm 0 0 10 10 re f Q\n"
matrices = [b"-1 0 0 1 100 0", b"-1 0 0 -1 200 200", b"1 0 0.02 1 0 0", b"1 0 0.017 1 0 0",
            turn(30, 50, 50), turn(90, 80, 80), turn(3, 110, 110), turn(87, 140, 140),
            turn(10, 170, 170)]
content = b"".join(b"q " + m + SQUARE for m in matrices)


def write(name, content, **extra):
    pdf = pikepdf.new()
    resources = Dictionary()
    if "images" in extra:
        resources.XObject = Dictionary(Im0=pdf.make_stream(
            zlib.compress(bytes(range(100))), Type=Name.XObject, Subtype=Name.Image, Width=10,
            Height=10, ColorSpace=Name.DeviceGray, BitsPerComponent=8, Filter=Name.FlateDecode))
        del extra["images"]
    page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 200, 200]), Resources=resources,
                      Contents=pdf.make_stream(content), **extra)
    pdf.pages.append(pikepdf.Page(page))
    pdf.save(os.path.join(OUT, name))


write("placement.pdf", content)
write("rotated-page.pdf", b"q 0 0 1 rg 20 20 50 50 re f Q\n", Rotate=90)
write("scaling.pdf", b"q 100 0 0 50 0 0 cm /Im0 Do Q q 100 0 0 110 0 60 cm /Im0 Do Q "
                     b"q 0 100 -100 0 200 0 cm /Im0 Do Q q 100 0 0 100 100 100 cm /Im0 Do Q\n",
      images=True)
write("degenerate.pdf", b"q 0 0 0 50 10 10 cm /Im0 Do Q q 100 0 0 0 10 80 cm /Im0 Do Q "
                        b"q 0 0 0 0 50 50 cm /Im0 Do Q "
                        b"q 100 0 0 50 50 140 cm /Im0 Do Q\n", images=True)

# Single-image pages: TrimBox [10 10 190 190].
TRIM = Array([10, 10, 190, 190])
FULL = b"q 200 0 0 200 0 0 cm /Im0 Do Q\n"
write("scan.pdf", FULL, images=True, TrimBox=TRIM)
write("scan-clip.pdf", b"q 5 5 190 190 re W n " + FULL + b"Q\n", images=True, TrimBox=TRIM)
write("scan-text.pdf", FULL + b"q 0 0 1 rg 50 50 20 20 re f Q\n", images=True, TrimBox=TRIM)
write("scan-two.pdf", FULL + b"q 50 0 0 50 20 20 cm /Im0 Do Q\n", images=True, TrimBox=TRIM)
write("scan-part.pdf", b"q 150 0 0 200 0 0 cm /Im0 Do Q\n", images=True, TrimBox=TRIM)
