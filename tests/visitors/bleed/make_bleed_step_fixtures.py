#!/usr/bin/env python3
"""Writes the fixtures of the add-bleed step tests (clipping outline, painted regions, bleed
decisions, extension) into a folder (argument 1) with pikepdf, a writer other than ours.

clips.pdf, one page of 612 by 792 points turned by /Rotate 90, in content order: a filled
rectangle without clip (A); two filled rectangles under one clip (B, C); a filled rectangle
under another clip (D); a filled rectangle (E, left unselected by the tests); a form placed
100 points up holding a filled rectangle.
full.pdf, one page of 612 by 792 turned by /Rotate 90, a black rectangle over the whole page.
regions.pdf, one page of 612 by 792: a filled rectangle (10 10 100 50); a stroked line of width
4 from (200, 200) to (300, 200); a filled square clipped to (0, 0, 50, 50); a shading without
clip; a shading clipped to (300, 300, 50, 50); an image placed at (400, 100) 100 by 50; a text
clip followed by a filled rectangle (10 650 200 100); a form at (500, 500) with box 50 by 50
holding a filled square of 100; a path that is neither stroked nor filled. Its second page: a
line stroked 10^30 points wide, then a filled square (10 10 50 50).

decisions.pdf, one page with media box (0, 0, 640, 840), trim box (20, 20, 620, 820) and bleed
box 9 points beyond it, in content order: 1 a filled rectangle whose left edge lies on the trim
line; 2 the same rectangle turned by 30 degrees, a corner on the trim line, filled; 3 the same,
filled and stroked; 4 an image wholly in the left bleed strip; 5 a path of two sub-paths, one in
the left bleed strip, one beyond the bleed box; 6 a rectangle 5 points inside the trim line;
7 a rectangle 12 points inside it; 8 a text crossing the left trim line; 9 a rectangle the tests
leave unselected; 10 a form turned by 45 degrees holding a square that crosses the trim line;
11 a rectangle on the trim line in a layer that is off; 12 an image from 5 to 105 cut by a
rectangular clip at the trim line.

extend.pdf, four pages with the boxes of decisions.pdf: 1 a grey background ending at the trim
line on all sides; 2 a grey image from 5 to 105 cut by a rectangular clip at the left trim
line; 3 a filled rectangle turned by 30 degrees with a corner on the left trim line; 4 the
background of page 1 again.
extend_expected.pdf, the same boxes, drawn as the extension should leave them: 1 the background
grown to the bleed box and clipped to the bleed area without its corner squares; 2 the image cut at the left bleed edge; 3 the
turned rectangle unchanged; 4 the background reaching the left bleed edge only; 5 the turned
rectangle with the strip (11, 330)-(20, 400) that the tests' contour service adds.
mirror.pdf, one page with the boxes of decisions.pdf: a grey image whose shade grows to the
right and upwards, from (15, 15) to (625, 825), 5 points beyond the trim line on every side,
and a crop mark stroked in the registration colour (Separation /All) from (0, 400) to (25, 400);
its second page: the same image and a text from (15, 400) across the left trim line.
addbleed.pdf, four pages with the boxes of decisions.pdf: 1 the grey background of extend.pdf;
2 the artwork of mirror.pdf; 3 a background on a page whose trim box is its media box; 4 the
background on a page turned by /Rotate 90.
addbleed_expected.pdf: 1 the background over the whole bleed box.
facing.pdf, two pages like page 1 of addbleed.pdf.

Usage: make_bleed_step_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]


def page(pdf, content, media=(0, 0, 612, 792), resources=None, **boxes):
    entries = Dictionary(Type=Name.Page, MediaBox=Array(list(media)),
                         Resources=resources if resources is not None else Dictionary())
    for key, value in boxes.items():
        entries[Name("/" + key)] = value if not isinstance(value, (list, tuple)) else Array(
            list(value))
    entries.Contents = pdf.make_stream(content)
    pdf.pages.append(pikepdf.Page(entries))


def form(pdf, content, bbox):
    return pdf.make_stream(content, Type=Name.XObject, Subtype=Name.Form, BBox=Array(bbox))


def shading(pdf):
    function = Dictionary(FunctionType=2, Domain=Array([0, 1]), C0=Array([0]), C1=Array([1]),
                          N=1)
    return pdf.make_indirect(Dictionary(ShadingType=2, ColorSpace=Name.DeviceGray,
                                        Coords=Array([0, 0, 612, 0]), Function=function))


pdf = pikepdf.new()
page(pdf, b"0 g 10 10 50 50 re f\n"
          b"q 100 100 200 200 re W n 110 110 50 50 re f 200 200 50 50 re f Q\n"
          b"q 300 300 100 100 re W n 310 310 50 50 re f Q\n"
          b"400 400 50 50 re f\n"
          b"q 1 0 0 1 0 100 cm /Fm0 Do Q\n",
     resources=Dictionary(XObject=Dictionary(Fm0=form(pdf, b"0 0 20 20 re f\n", [0, 0, 50, 50]))),
     Rotate=90)
pdf.save(os.path.join(OUT, "clips.pdf"))

pdf = pikepdf.new()
page(pdf, b"0 g 0 0 612 792 re f\n", Rotate=90)
pdf.save(os.path.join(OUT, "full.pdf"))

pdf = pikepdf.new()
image = pdf.make_stream(b"\x00\xff\xff\x00", Type=Name.XObject, Subtype=Name.Image, Width=2,
                        Height=2, ColorSpace=Name.DeviceGray, BitsPerComponent=8)
font = pdf.make_indirect(Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Helvetica))
page(pdf, b"0 g 10 10 100 50 re f\n"
          b"4 w 200 200 m 300 200 l S\n"
          b"q 0 0 50 50 re W n 20 20 100 100 re f Q\n"
          b"/Sh0 sh\n"
          b"q 300 300 50 50 re W n /Sh0 sh Q\n"
          b"q 100 0 0 50 400 100 cm /Im0 Do Q\n"
          b"q BT 7 Tr /F1 40 Tf 10 700 Td (A) Tj ET 10 650 200 100 re f Q\n"
          b"q 1 0 0 1 500 500 cm /Fm0 Do Q\n"
          b"400 400 m 450 450 l n\n",
     resources=Dictionary(XObject=Dictionary(Im0=image,
                                             Fm0=form(pdf, b"0 0 100 100 re f\n", [0, 0, 50, 50])),
                          Shading=Dictionary(Sh0=shading(pdf)), Font=Dictionary(F1=font)))
page(pdf, b"1000000000000000000000000000000 w 0 0 m 100 100 l S 0 g 10 10 50 50 re f\n")
pdf.save(os.path.join(OUT, "regions.pdf"))

pdf = pikepdf.new()
image = pdf.make_stream(b"\x00\xff\xff\x00", Type=Name.XObject, Subtype=Name.Image, Width=2,
                        Height=2, ColorSpace=Name.DeviceGray, BitsPerComponent=8)
font = pdf.make_indirect(Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Helvetica))
layer = pdf.make_indirect(Dictionary(Type=Name.OCG, Name=pikepdf.String("Off")))
pdf.Root.OCProperties = Dictionary(OCGs=Array([layer]),
                                   D=Dictionary(OFF=Array([layer]), Order=Array([layer])))
turned = form(pdf, b"0 0 50 50 re f\n", [0, 0, 50, 50])
page(pdf, b"0 g 20 100 100 100 re f\n"
          b"q 0.866025403784 0.5 -0.5 0.866025403784 70 300 cm 0 0 100 100 re f Q\n"
          b"q 0.866025403784 0.5 -0.5 0.866025403784 70 450 cm 0 0 100 100 re B Q\n"
          b"q 5 0 0 50 12 400 cm /Im0 Do Q\n"
          b"12 600 m 18 600 l 18 650 l h 1 700 m 5 700 l 5 710 l h f\n"
          b"25 500 50 50 re f\n"
          b"32 200 30 30 re f\n"
          b"BT /F1 20 Tf 15 750 Td (Hello) Tj ET\n"
          b"300 300 10 10 re f\n"
          b"q 0.707106781187 0.707106781187 -0.707106781187 0.707106781187 50.3553390593 650 cm "
          b"/Fm0 Do Q\n"
          b"/OC /oc1 BDC 20 250 50 20 re f EMC\n"
          b"q 20 300 100 50 re W n 100 0 0 50 5 300 cm /Im0 Do Q\n",
     media=(0, 0, 640, 840),
     resources=Dictionary(XObject=Dictionary(Im0=image, Fm0=turned), Font=Dictionary(F1=font),
                          Properties=Dictionary(oc1=layer)),
     TrimBox=[20, 20, 620, 820], BleedBox=[11, 11, 629, 829])
pdf.save(os.path.join(OUT, "decisions.pdf"))

BOXES = dict(media=(0, 0, 640, 840), TrimBox=[20, 20, 620, 820], BleedBox=[11, 11, 629, 829])
TURNED = b"q 0.866025403784 0.5 -0.5 0.866025403784 70 300 cm 0 0 100 100 re f Q\n"


def grey_image(pdf):
    return pdf.make_stream(b"\x60", Type=Name.XObject, Subtype=Name.Image, Width=1, Height=1,
                           ColorSpace=Name.DeviceGray, BitsPerComponent=8)


pdf = pikepdf.new()
page(pdf, b"0.5 g 20 20 600 800 re f\n", **BOXES)
page(pdf, b"q 20 300 100 50 re W n 100 0 0 50 5 300 cm /Im0 Do Q\n",
     resources=Dictionary(XObject=Dictionary(Im0=grey_image(pdf))), **BOXES)
page(pdf, b"0 g " + TURNED, **BOXES)
page(pdf, b"0.5 g 20 20 600 800 re f\n", **BOXES)
pdf.save(os.path.join(OUT, "extend.pdf"))

pdf = pikepdf.new()
page(pdf, b"0.5 g q 11 20 m 20 20 l 20 11 l 620 11 l 620 20 l 629 20 l 629 820 l 620 820 l "
          b"620 829 l 20 829 l 20 820 l 11 820 l h W n 11 11 618 818 re f Q\n", **BOXES)
page(pdf, b"q 11 300 109 50 re W n 100 0 0 50 5 300 cm /Im0 Do Q\n",
     resources=Dictionary(XObject=Dictionary(Im0=grey_image(pdf))), **BOXES)
page(pdf, b"0 g " + TURNED, **BOXES)
page(pdf, b"0.5 g 11 20 609 800 re f\n", **BOXES)
page(pdf, b"0 g " + TURNED + b"11 330 9 70 re f\n", **BOXES)
pdf.save(os.path.join(OUT, "extend_expected.pdf"))

pdf = pikepdf.new()
COLUMNS, ROWS = 61, 81
samples = bytes(20 + 3 * i + j // 2 for j in reversed(range(ROWS)) for i in range(COLUMNS))
shaded = pdf.make_stream(samples, Type=Name.XObject, Subtype=Name.Image, Width=COLUMNS,
                         Height=ROWS, ColorSpace=Name.DeviceGray, BitsPerComponent=8)
tint = Dictionary(FunctionType=2, Domain=Array([0, 1]), C0=Array([0, 0, 0, 0]),
                  C1=Array([1, 1, 1, 1]), N=1)
registration = Array([Name.Separation, Name.All, Name.DeviceCMYK, tint])
page(pdf, b"q 610 0 0 810 15 15 cm /Im0 Do Q\n"
          b"/CS0 CS 1 SCN 0.5 w 0 400 m 25 400 l S\n",
     resources=Dictionary(XObject=Dictionary(Im0=shaded), ColorSpace=Dictionary(CS0=registration)),
     **BOXES)
helvetica = pdf.make_indirect(Dictionary(Type=Name.Font, Subtype=Name.Type1,
                                         BaseFont=Name.Helvetica))
page(pdf, b"q 610 0 0 810 15 15 cm /Im0 Do Q 0 g BT /F1 12 Tf 15 400 Td (Hello) Tj ET\n",
     resources=Dictionary(XObject=Dictionary(Im0=shaded), Font=Dictionary(F1=helvetica)), **BOXES)
pdf.save(os.path.join(OUT, "mirror.pdf"))

BACKGROUND = b"0.5 g 20 20 600 800 re f\n"
pdf = pikepdf.new()
page(pdf, BACKGROUND, **BOXES)
shaded = pdf.make_stream(samples, Type=Name.XObject, Subtype=Name.Image, Width=COLUMNS,
                         Height=ROWS, ColorSpace=Name.DeviceGray, BitsPerComponent=8)
page(pdf, b"q 610 0 0 810 15 15 cm /Im0 Do Q\n",
     resources=Dictionary(XObject=Dictionary(Im0=shaded)), **BOXES)
page(pdf, BACKGROUND, media=(0, 0, 640, 840), TrimBox=[0, 0, 640, 840],
     BleedBox=[0, 0, 640, 840])
page(pdf, BACKGROUND, Rotate=90, **BOXES)
pdf.save(os.path.join(OUT, "addbleed.pdf"))

pdf = pikepdf.new()
page(pdf, b"0.5 g 11 11 618 818 re f\n", **BOXES)
pdf.save(os.path.join(OUT, "addbleed_expected.pdf"))

pdf = pikepdf.new()
page(pdf, BACKGROUND, **BOXES)
page(pdf, BACKGROUND, **BOXES)
pdf.save(os.path.join(OUT, "facing.pdf"))
