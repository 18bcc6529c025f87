#!/usr/bin/env python3
"""Writes the visible-bounds fixture of the page geometry tests into a folder (argument 1) with
pikepdf, so that the file comes from a writer other than ours: pages of filled paths and images
under clips, painted in colours far from white, whose painted area is what their boxes cut to
their clips' bounds promise. Pages are 600 x 800 points, not turned."""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]

# A circle of radius r around (cx, cy), as four Bezier quarters.
def circle(cx, cy, r):
    k = 0.5522847498 * r
    return (f"{cx + r} {cy} m "
            f"{cx + r} {cy + k} {cx + k} {cy + r} {cx} {cy + r} c "
            f"{cx - k} {cy + r} {cx - r} {cy + k} {cx - r} {cy} c "
            f"{cx - r} {cy - k} {cx - k} {cy - r} {cx} {cy - r} c "
            f"{cx + k} {cy - r} {cx + r} {cy - k} {cx + r} {cy} c h ")

PAGES = [
    # A rectangle cut by a clip rectangle, and one without clip.
    "q 150 50 350 200 re W n 0 0 1 rg 100 100 200 300 re f Q "
    "1 0 0 rg 400 600 100 100 re f",
    # A circle clip inside a filled rectangle: the circle's box shows.
    "q " + circle(300, 400, 120) + "W n 0 0.5 0 rg 50 50 500 700 re f Q",
    # An image cut by a clip; a rectangle whose clip lies elsewhere shows nothing.
    "q 100 450 300 200 re W n q 400 0 0 300 50 400 cm /Im1 Do Q Q "
    "q 500 700 50 50 re W n 0 0 0 rg 20 20 100 100 re f Q",
    # Two clips one inside the other (the inner one wins), and a shape in even-odd.
    "q 50 50 400 400 re W n 100 100 100 100 re W n 0.2 g 0 0 600 800 re f Q "
    "0 0 1 rg 300 500 200 200 re 350 550 100 100 re f*",
]


def fixture(path):
    pdf = pikepdf.new()
    image = pikepdf.Stream(pdf, bytes([200, 0, 0, 0, 0, 200, 0, 150, 0, 90, 90, 0]))
    image.Type = Name.XObject
    image.Subtype = Name.Image
    image.Width = 2
    image.Height = 2
    image.ColorSpace = Name.DeviceRGB
    image.BitsPerComponent = 8
    for content in PAGES:
        stream = pikepdf.Stream(pdf, content.encode("ascii"))
        page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 600, 800]),
                          Resources=Dictionary(XObject=Dictionary(Im1=image)),
                          Contents=pdf.make_indirect(stream))
        pdf.pages.append(pikepdf.Page(pdf.make_indirect(page)))
    pdf.save(path)


fixture(OUT + "/visible.pdf")
