#!/usr/bin/env python3
"""Writes the fixtures of the close-to-edge fix into a folder (argument 1) with pikepdf, a writer
other than ours: grow.pdf, one page 300 x 300 with the trim box 20 20 280 280 and the bleed box
11 11 289 289, and grow_expected.pdf, the same page drawn as the fix must leave it with zone
widths of 10 from the trim box and a target 3 beyond it (inner zone 30 30 270 270, target 17 17
283 283), worked by hand from the edge rule:

- a filled rectangle 250 100 25 50 whose right edge (275) lies in the band grows to 283;
- a rectangle drawn with lines from its lower-right corner (275 200, then 250 200, 250 240,
  275 240) grows to 283 and stays drawn from the right: 283 200 -33 40;
- a rectangle in the middle stays;
- a rectangle stroked red and filled blue at the left edge stays;
- one stroked and filled blue with a line width of 4 (painted 23 to 47) reaches 17 with its
  stroke: 19 160 26 50;
- a compound path of two rectangles at the top edge (tops at 275) grows to 283 each;
- a clip of two rectangles at the bottom edge (bottoms at 25) grows to 17, the green fill it
  clips showing further;
- a form placed at 240 60 with the box 0 0 40 20, drawing 60 wide, gets the box 0 0 43 20;
- the soft mask of a rectangle in the middle draws a rectangle from x 270, in the band: inside
  a soft mask nothing is changed.

grow_whole.pdf is grow_expected.pdf with the compound path as it was: judged whole, it is left
alone. unit.pdf is a page with /UserUnit 2 turned by 90.

Usage: make_close_to_edge_grow_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]

PAGE = """0 0 1 rg
250 100 25 50 re f
275 200 m 250 200 l 250 240 l 275 240 l h f
100 100 50 50 re f
q 1 0 0 RG 4 w 25 40 20 50 re B Q
q 0 0 1 RG 4 w 25 160 20 50 re B Q
100 265 30 10 re 150 265 30 10 re f
q 200 25 40 10 re 50 25 40 10 re W n 0 1 0 rg 0 0 300 300 re f Q
q 1 0 0 1 240 60 cm /Fm0 Do Q
q /GS0 gs 100 180 30 20 re f Q
"""

EXPECTED = """0 0 1 rg
250 100 33 50 re f
283 200 -33 40 re f
100 100 50 50 re f
q 1 0 0 RG 4 w 25 40 20 50 re B Q
q 0 0 1 RG 4 w 19 160 26 50 re B Q
100 265 30 18 re 150 265 30 18 re f
q 200 17 40 18 re 50 17 40 18 re W n 0 1 0 rg 0 0 300 300 re f Q
q 1 0 0 1 240 60 cm /Fm0 Do Q
q /GS0 gs 100 180 30 20 re f Q
"""


def write(name, content, bbox, entries=None):
    pdf = pikepdf.new()
    form = pdf.make_stream(b"1 0 1 rg 0 0 60 20 re f\n")
    form.Type = Name.XObject
    form.Subtype = Name.Form
    form.BBox = Array(bbox)
    mask = pdf.make_stream(b"1 g 270 100 5 20 re f\n")
    mask.Type = Name.XObject
    mask.Subtype = Name.Form
    mask.BBox = Array([0, 0, 300, 300])
    mask.Group = Dictionary(S=Name.Transparency, CS=Name.DeviceGray)
    mask.Resources = Dictionary()
    state = Dictionary(Type=Name.ExtGState, SMask=Dictionary(S=Name.Luminosity, G=mask))
    page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 300, 300]),
                      TrimBox=Array([20, 20, 280, 280]), BleedBox=Array([11, 11, 289, 289]),
                      Resources=Dictionary(XObject=Dictionary(Fm0=form),
                                         ExtGState=Dictionary(GS0=state)),
                      Contents=pdf.make_stream(content.encode()))
    for key, value in (entries or {}).items():
        page[Name("/" + key)] = value
    pdf.pages.append(pikepdf.Page(page))
    pdf.save(os.path.join(OUT, name))


write("grow.pdf", PAGE, [0, 0, 40, 20])
write("grow_expected.pdf", EXPECTED, [0, 0, 43, 20])
write("grow_whole.pdf", EXPECTED.replace("100 265 30 18 re 150 265 30 18 re",
                                          "100 265 30 10 re 150 265 30 10 re"), [0, 0, 43, 20])
write("unit.pdf", PAGE, [0, 0, 40, 20], {"UserUnit": 2, "Rotate": 90})
