#!/usr/bin/env python3
"""Writes the fixtures of the bleed-around-contour tests into a folder (argument 1) with pikepdf,
a writer other than ours. Pages are 400 by 400 points.

contours.pdf, one case a page, only line art (or nothing) on each:
 1. two stroked squares 100 wide, 14.1732 points (5 mm) apart: (100, 100) and (214.1732, 100);
 2. two stroked squares overlapping: (100, 100) and (150, 150), 100 wide;
 3. a stroked figure-eight (a bow tie) through (100, 100), (200, 200), (200, 100), (100, 200);
 4. a filled square (100, 100), 100 wide;
 5. an open stroked line from (50, 50) to (80, 50) and a closed stroked square (100, 100);
 6. a closed stroked path of one moveto and one lineto;
 7. nothing;
 8. page 1 turned by /Rotate 90;
 9. the figure-eight of page 3 and, apart from it, two overlapping stroked squares 50 wide at
    (250, 250) and (280, 280).

clip.pdf, content order on each page: the contour first (one path, stroked, 2 wide, black),
then a red square 120 120 160 160 across the contour and a blue square 190 190 20 20 inside it.
 1. the contour is a diamond through (200, 100), (300, 200), (200, 300), (100, 200);
 2. two contours, squares 110 110 80 80 and 210 210 80 80;
 3. an open contour (the diamond without its closing side);
 4. two overlapping contours, the squares 110 110 120 120 and 170 170 120 120 as two paths.
clip-expected.pdf: pages 1 and 2 of clip.pdf with the two squares clipped by the contour as
pikepdf writes it (q <contour> W n ... Q), the contour itself unclipped.

trim.pdf: one page with /TrimBox [50 50 350 350], a red square 20 20 360 360 and a blue one
150 150 100 100; trim-expected.pdf: the same with the squares clipped to the trim box.

missing.pdf: two pages, each with a stroked contour square 100 100 100 100 first, then grey
artwork: on page 1 the rectangle 95 80 125 140, which stops 3.5 points short of the 3 mm band on
the left; on page 2 the rectangle 80 80 140 140, which covers the band.

extend.pdf: two pages with the stroked contour square 100 100 100 100 first; page 1 then a grey
square 95 95 110 110 filled, page 2 a red line from (150, 150) to (190, 150) stroked 4 wide,
page 3 a grey square 50 50 300 300 clipped by the rectangle 100 100 100 100.

raster.pdf: pages with /TrimBox [100 100 300 300]; the artwork stops 3.5 points short of the
trim box on the left (it covers 103.5 100 196.5 200).
 1. a 2 x 2 DeviceCMYK image: top left red (0 1 1 0), top right green (1 0 1 0), bottom left
    blue (1 1 0 0), bottom right yellow (0 0 1 0);
 2. the rectangle filled with the spot colour Gold (a Separation over DeviceCMYK, full tint
    0 0.2 0.8 0.1).
raster-expected.pdf: page 1 of raster.pdf with the band (3 mm out, 0.01 mm in) continued the
way a row-then-column repeat of the last pixels continues it: left and right of the image its
rows' outer colours, above and below it its columns' outer colours, the corners and the 3.5
points between the trim box and the image white.
raster-turned.pdf, raster-turned-expected.pdf: page 1 of the two above turned by /Rotate 90.
huge.pdf: one page 10000 by 10000 with /TrimBox [10 10 9990 9989]: 72 ppi around the trim box
3 mm out renders 10,001 by 10,000 pixels.

clipgroup.pdf, the contour square 100 100 100 100 stroked first:
 1. a grey square 50 50 300 300 filled under two successive clips, 100 100 150 150 and
    150 50 100 200 (together 150 100 100 150);
 2. the grey square under the clip 100 100 150 150 and a clipping text (render mode 7);
 3. the grey square under the two clips of page 1, and a red one 300 300 50 50 without clip.

Usage: make_contour_bleed_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]
MM5 = 5 * 72 / 25.4


def square(x, y, w):
    return b"%g %g m %g %g l %g %g l %g %g l h\n" % (x, y, x + w, y, x + w, y + w, x, y + w)


def write(name, pages, extra=None):
    pdf = pikepdf.new()
    for i, content in enumerate(pages):
        page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 400, 400]))
        if extra and i in extra:
            for key, value in extra[i].items():
                page[key] = value
        page.Contents = pdf.make_stream(content)
        pdf.pages.append(pikepdf.Page(page))
    pdf.save(os.path.join(OUT, name))


apart = square(100, 100, 100) + b"S\n" + square(100 + 100 + MM5, 100, 100) + b"S\n"
overlap = square(100, 100, 100) + b"S\n" + square(150, 150, 100) + b"S\n"
eight = b"100 100 m 200 200 l 200 100 l 100 200 l h S\n"
write("contours.pdf", [
    apart,
    overlap,
    eight,
    square(100, 100, 100) + b"f\n",
    b"50 50 m 80 50 l S\n" + square(100, 100, 100) + b"S\n",
    b"100 100 m 200 100 l h S\n",
    b"",
    apart,
    eight + square(250, 250, 50) + b"S\n" + square(280, 280, 50) + b"S\n",
], extra={7: {"/Rotate": 90}})

DIAMOND = b"200 100 m 300 200 l 200 300 l 100 200 l h"
OPEN = b"200 100 m 300 200 l 200 300 l 100 200 l"
TWO = square(110, 110, 80) + square(210, 210, 80)
ART = b"1 0 0 rg 120 120 160 160 re f 0 0 1 rg 190 190 20 20 re f\n"


def stroked(contour):
    return b"q 2 w 0 G " + contour + b" S Q\n"


def clipped(contour):
    return stroked(contour) + b"q " + contour + b" W n\n" + ART + b"Q\n"


write("clip.pdf", [stroked(c) + ART for c in (DIAMOND, TWO, OPEN)] +
      [stroked(square(110, 110, 120)) + stroked(square(170, 170, 120)) + ART])
write("clip-expected.pdf", [clipped(DIAMOND), clipped(TWO)])

TRIM_ART = b"1 0 0 rg 20 20 360 360 re f 0 0 1 rg 150 150 100 100 re f\n"
trim = {0: {"/TrimBox": Array([50, 50, 350, 350])}}
write("trim.pdf", [TRIM_ART], extra=trim)
write("trim-expected.pdf", [b"q 50 50 300 300 re W n\n" + TRIM_ART + b"Q\n"], extra=trim)

write("missing.pdf", [square(100, 100, 100) + b"S\n0.5 g 95 80 125 140 re f\n",
                      square(100, 100, 100) + b"S\n0.5 g 80 80 140 140 re f\n"])
write("extend.pdf", [square(100, 100, 100) + b"S\n0.5 g 95 95 110 110 re f\n",
                     square(100, 100, 100) + b"S\n1 0 0 RG 4 w 150 150 m 190 150 l S\n",
                     square(100, 100, 100) + b"S\nq 100 100 100 100 re W n\n"
                     b"0.5 g 50 50 300 300 re f Q\n"])

# The image artwork 3.5 points short of the trim box on the left, and its continuation.
MM3 = 3 * 72 / 25.4
MARGIN = 0.01 * 72 / 25.4
raster_trim = {"/TrimBox": Array([100, 100, 300, 300])}
ART_IMAGE = b"q 196.5 0 0 200 103.5 100 cm /Im0 Do Q\n"


def quadrants(pdf):
    samples = bytes([0, 255, 255, 0, 255, 0, 255, 0, 255, 255, 0, 0, 0, 0, 255, 0])
    return pdf.make_stream(samples, Type=Name.XObject, Subtype=Name.Image, Width=2, Height=2,
                           ColorSpace=Name.DeviceCMYK, BitsPerComponent=8)


def band_pieces():
    left, right = 100 - MM3, 300 - MARGIN
    low, high = 100 - MM3, 300 - MARGIN
    w = MM3 + MARGIN
    mid = 103.5 + 196.5 / 2
    cmyk = {"red": b"0 1 1 0", "green": b"1 0 1 0", "blue": b"1 1 0 0", "yellow": b"0 0 1 0"}
    pieces = [("blue", left, 100, w, 100), ("red", left, 200, w, 100),
              ("yellow", right, 100, w, 100), ("green", right, 200, w, 100),
              ("red", 103.5, high, mid - 103.5, w), ("green", mid, high, 300 - mid, w),
              ("blue", 103.5, low, mid - 103.5, w), ("yellow", mid, low, 300 - mid, w)]
    return b"".join(b"%s k %.4f %.4f %.4f %.4f re f\n" % (cmyk[c], x, y, pw, ph)
                    for c, x, y, pw, ph in pieces)


def write_raster(name, with_band, rotate=0):
    pdf = pikepdf.new()
    image = quadrants(pdf)
    gold = Array([Name.Separation, Name("/Gold"), Name.DeviceCMYK,
                  Dictionary(FunctionType=2, Domain=Array([0, 1]), C0=Array([0, 0, 0, 0]),
                             C1=Array([0, 0.2, 0.8, 0.1]), N=1)])
    contents = [ART_IMAGE + (band_pieces() if with_band else b""),
                b"/CS0 cs 1 scn 103.5 100 196.5 200 re f\n"]
    if with_band or rotate:
        contents = contents[:1]
    for content in contents:
        page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 400, 400]),
                          TrimBox=Array([100, 100, 300, 300]),
                          Resources=Dictionary(XObject=Dictionary(Im0=image),
                                               ColorSpace=Dictionary(CS0=gold)))
        if rotate:
            page.Rotate = rotate
        page.Contents = pdf.make_stream(content)
        pdf.pages.append(pikepdf.Page(page))
    pdf.save(os.path.join(OUT, name))


write_raster("raster.pdf", False)
write_raster("raster-expected.pdf", True)
write_raster("raster-turned.pdf", False, 90)
write_raster("raster-turned-expected.pdf", True, 90)

huge = pikepdf.new()
huge_page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 10000, 10000]),
                       TrimBox=Array([10, 10, 9990, 9989]))
huge_page.Contents = huge.make_stream(b"0.5 g 20 20 9960 9960 re f\n")
huge.pages.append(pikepdf.Page(huge_page))
huge.save(os.path.join(OUT, "huge.pdf"))

GREY = b"0.5 g 50 50 300 300 re f Q\n"
TWO_CLIPS = b"q 100 100 150 150 re W n 150 50 100 200 re W n\n"
TEXT_CLIP = (b"q 100 100 150 150 re W n BT 7 Tr /F1 40 Tf 120 150 Td (Clip) Tj ET\n")
clip_pdf = pikepdf.new()
font = Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Helvetica)
for content in (TWO_CLIPS + GREY, TEXT_CLIP + GREY,
                TWO_CLIPS + GREY + b"1 0 0 rg 300 300 50 50 re f\n"):
    page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 400, 400]),
                      Resources=Dictionary(Font=Dictionary(F1=font)))
    page.Contents = clip_pdf.make_stream(square(100, 100, 100) + b"S\n" + content)
    clip_pdf.pages.append(pikepdf.Page(page))
clip_pdf.save(os.path.join(OUT, "clipgroup.pdf"))
