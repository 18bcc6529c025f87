#!/usr/bin/python3
"""Fixtures of the safe type zone check, written by pikepdf into the folder given as the first
argument: trim.pdf, two pages of 300 x 100 points with the trim box 20 0 280 100.

Page 1: the text "Hello" from x 25 (5 points inside the trim box's left edge), a rectangle from
x 25 to 35, one well inside (100 to 120), one left of the trim box (0 to 10, not touching it) and
one sticking out of the page's right edge (290 to 310, not touching the trim box either).
Page 2: two rectangles ending at x 275 and 276 (5 and 4 points inside the trim box's right edge)
and one from x 25 to 35.

With the trim box, a left margin of 10 and a right margin of 3, page 1 reports the text and the
rectangle from 25 (2, or the text alone when restricted to text) and page 2 the rectangle from 25
(1); mirrored, page 2 takes the left margin at the right edge: the two rectangles there (2). With
the media box and no margins only the rectangle crossing the page's edge is reported (1, 0).

heights.pdf: two pages of 300 x 800 points (media box only), texts in a Helvetica that is only
named (no descriptor, no program), each in a text object of its own, from x 50:
Page 1: 24 pt "Top" at baseline 720 and "ace" at baseline 706.
Page 2: 24 pt "gjp" at baseline 72 and "ace" at baseline 75.
With top and bottom margins of 70 (a zone from y 70 to 730) each page reports one text: at the
positions mutool trace gives the glyphs, the T (top 729/1000 by fontTools over fonts-urw-base35's
NimbusSans-Regular) reaches 737.5 and the g and j (bottom -218/1000) 66.8; the tops and bottoms of
"ace" (539 and -23/1000) stay inside, at 718.9 and 74.4 (Helvetica's FontBBox, 1075 and -299,
would not; glyphs of no height would report nothing). With margins of 60 nothing is reported.

Usage: make_safe_type_zone_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Name

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "output"))
import font_fixture_programs as programs  # noqa: E402

folder = sys.argv[1]
HELLO = programs.TEXT.encode("latin-1")

pdf = pikepdf.new()
for content in (programs.show_text("F1", HELLO, x=25, y=40, size=12) +
                b"25 10 10 10 re f 100 30 20 20 re f 0 60 10 10 re f 290 80 20 10 re f\n",
                b"262 10 13 10 re f 262 40 14 10 re f 25 70 10 10 re f\n"):
    helv = programs.type1_font(pdf, None, encoding=Name.WinAnsiEncoding, name="Helvetica")
    page = programs.new_page(pdf, content, {"/F1": helv})
    page.obj.TrimBox = Array([20, 0, 280, 100])
pdf.save(os.path.join(folder, "trim.pdf"))

heights = pikepdf.new()
for texts in (((b"Top", 720), (b"ace", 706)), ((b"gjp", 72), (b"ace", 75))):
    helv = programs.type1_font(heights, None, name="Helvetica")
    content = b"".join(programs.show_text("F1", text, x=50, y=y, size=24) for text, y in texts)
    page = programs.new_page(heights, content, {"/F1": helv})
    page.obj.MediaBox = Array([0, 0, 300, 800])
heights.save(os.path.join(folder, "heights.pdf"))
