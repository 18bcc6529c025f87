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
