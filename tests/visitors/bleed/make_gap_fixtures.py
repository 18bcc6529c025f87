#!/usr/bin/env python3
"""Writes the fixtures of the gap-closing tests into a folder (argument 1) with pikepdf, a writer
other than ours. Every page is 300 by 300 points; strokes are black, 2 points wide, unless said. Each content
is one q ... Q around default black (each Do of the page in scaled.pdf one of its own), as our writer puts a content it writes back, so that a
content written back unchanged reads as the same operators.

ring.pdf: two open strokes that make a ring with two gaps of 5 points (A from (100, 100) over
  (200, 100) to (200, 200); B from (195, 200) over (100, 200) to (100, 105)), then a filled
  square in a path of its own.
colours.pdf: the ring with B stroked red.
self.pdf: one sub-path whose ends are 2 points apart around a triangle, and a straight line that
  doubles back so that its ends are 2 points apart.
reversed.pdf: A from (100, 100) over (200, 100) to (200, 200); B from (100, 104) over
  (100, 200) to (196, 200): both start near each other.
chain.pdf: three strokes with gaps of 5 between the first and second and the second and third;
  the third ends 105 points from the start of the first.
scaled.pdf: two forms drawn with /Matrix [2 0 0 2 0 0]: Fm0 holds the ring scaled down to gaps
  of 4 form units (8 on the page), Fm1 one with gaps of 6 (12 on the page).

Usage: make_gap_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]


def ring(x0, y0, side, gap):
    x1, y1 = x0 + side, y0 + side
    return ("%g %g m %g %g l %g %g l S\n" % (x0, y0, x1, y0, x1, y1) +
            "%g %g m %g %g l %g %g l S\n" % (x1 - gap, y1, x0, y1, x0, y0 + gap))


def write(name, content, xobjects=None, wrap=True):
    pdf = pikepdf.new()
    resources = Dictionary()
    if xobjects:
        forms = Dictionary()
        for key, body in xobjects.items():
            forms[key] = pdf.make_stream(("q\n" + body + "Q\n").encode(), Type=Name.XObject, Subtype=Name.Form,
                                         BBox=Array([0, 0, 150, 150]),
                                         Matrix=Array([2, 0, 0, 2, 0, 0]))
        resources.XObject = forms
    page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 300, 300]), Resources=resources)
    page.Contents = pdf.make_stream((("q\n" + content + "Q\n") if wrap else content).encode())
    pdf.pages.append(pikepdf.Page(page))
    pdf.save(os.path.join(OUT, name))


STYLE = "2 w\n"
write("ring.pdf", STYLE + ring(100, 100, 100, 5) + "10 10 20 20 re f\n")
write("colours.pdf", STYLE + "100 100 m 200 100 l 200 200 l S\n" +
      "1 0 0 RG 195 200 m 100 200 l 100 105 l S\n")
write("self.pdf", STYLE + "50 50 m 150 50 l 150 150 l 50 52 l S\n" +
      "50 200 m 150 200 l 52 200 l S\n")
write("reversed.pdf", STYLE + "100 100 m 200 100 l 200 200 l S\n" +
      "100 104 m 100 200 l 196 200 l S\n")
write("chain.pdf", STYLE + "50 50 m 150 50 l S\n155 50 m 155 150 l S\n155 155 m 50 155 l S\n")
write("scaled.pdf", "q /Fm0 Do Q q /Fm1 Do Q\n",
      {"/Fm0": STYLE + ring(10, 10, 50, 4), "/Fm1": STYLE + ring(80, 80, 50, 6)}, wrap=False)
