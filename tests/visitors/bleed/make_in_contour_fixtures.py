#!/usr/bin/env python3
"""Writes the fixtures of the contour-selection tests into a folder (argument 1) with pikepdf, a
writer other than ours. Each page is 400 by 400 points and draws, in content order:

0. the contour, a stroked diamond through (200, 100), (300, 200), (200, 300) and (100, 200):
   closed in closed.pdf; in gap.pdf open, its last point (196, 104) 5.7 points from its first;
1. a square 190 190 20 20, inside;
2. a rectangle 240 150 40 20 across the diamond's lower right edge;
3. a square 10 10 20 20, far outside;
4. a square 110 110 20 20 in a corner of the diamond's box, outside the diamond;
5. a square 90 90 220 220 that covers the diamond;
6. a vertical line from (200, 180) to (200, 220) stroked 0 wide;
7. a square 150 190 20 20 clipped away entirely by the rectangle 0 0 10 10;
8. a form holding the squares 195 195 5 5 and 200 200 5 5;
9. in huge.pdf only (whose contour is closed), a unit square under two scalings by 1e200, which
   take the page's extent beyond every finite number.

Usage: make_in_contour_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]

OBJECTS = (b"0.5 g 190 190 20 20 re f\n"
           b"240 150 40 20 re f\n"
           b"10 10 20 20 re f\n"
           b"110 110 20 20 re f\n"
           b"90 90 220 220 re f\n"
           b"0 w 200 180 m 200 220 l S 1 w\n"
           b"q 0 0 10 10 re W n 150 190 20 20 re f Q\n"
           b"/Fm0 Do\n")


def write(name, contour, extra=b""):
    pdf = pikepdf.new()
    form = pdf.make_stream(b"195 195 5 5 re f 200 200 5 5 re f\n", Type=Name.XObject,
                           Subtype=Name.Form, BBox=Array([0, 0, 400, 400]))
    page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 400, 400]),
                      Resources=Dictionary(XObject=Dictionary(Fm0=form)))
    page.Contents = pdf.make_stream(contour + OBJECTS + extra)
    pdf.pages.append(pikepdf.Page(page))
    pdf.save(os.path.join(OUT, name))


write("closed.pdf", b"200 100 m 300 200 l 200 300 l 100 200 l h S\n")
write("gap.pdf", b"200 100 m 300 200 l 200 300 l 100 200 l 196 104 l S\n")
# PDF numbers have no exponent: 1e200 is written out in digits.
HUGE = b"%.0f" % 1e200
write("huge.pdf", b"200 100 m 300 200 l 200 300 l 100 200 l h S\n",
      b"q %s 0 0 %s 0 0 cm %s 0 0 %s 0 0 cm 0 0 1 1 re f Q\n" % (HUGE, HUGE, HUGE, HUGE))
