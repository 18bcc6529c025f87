#!/usr/bin/env python3
"""Writes the fixtures of the concealed-, visible- and overlapping-object tests into a folder
(argument 1) with pikepdf, a writer other than ours. Each page is one case; the tests name the
painted objects of a page by their place in painting order (from 0, forms counted, the objects
inside a form following it).

Usage: make_concealed_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]

pdf = pikepdf.new()


def add_page(content, resources=None, rotate=None, size=(300, 300)):
    entries = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, size[0], size[1]]))
    if rotate is not None:
        entries.Rotate = rotate
    entries.Resources = resources if resources is not None else Dictionary()
    entries.Contents = pdf.make_stream(content)
    pdf.pages.append(pikepdf.Page(entries))


def form(content, bbox=(0, 0, 300, 300), group=None, resources=None):
    stream = pdf.make_stream(content, Type=Name.XObject, Subtype=Name.Form,
                             BBox=Array(list(bbox)))
    if group is not None:
        stream.Group = group
    if resources is not None:
        stream.Resources = resources
    return stream


def axial(extend):
    shading = Dictionary(ShadingType=2, ColorSpace=Name.DeviceRGB,
                         Coords=Array([40, 0, 190, 0]),
                         Function=Dictionary(FunctionType=2, Domain=Array([0, 1]),
                                             C0=Array([1, 0, 0]), C1=Array([0, 0, 1]), N=1))
    if extend:
        shading.Extend = Array([True, True])
    return Dictionary(PatternType=2, Shading=shading)


BLACK = b"0 g 60 60 80 80 re f\n"
RED = b"1 0 0 rg 40 40 150 150 re f\n"

# 1 cover: the red square hides the black one.
add_page(BLACK + RED)
# 2 alpha: a white square of alpha 0.5 over the black one hides nothing.
add_page(BLACK + b"q /G1 gs 1 g 40 40 150 150 re f Q\n",
         Dictionary(ExtGState=Dictionary(G1=Dictionary(Type=Name.ExtGState, ca=0.5))))
# 3 multiply: a yellow square multiplied over the black one hides nothing.
add_page(BLACK + b"q /G1 gs 1 1 0 rg 40 40 150 150 re f Q\n",
         Dictionary(ExtGState=Dictionary(G1=Dictionary(Type=Name.ExtGState,
                                                       BM=Name.Multiply))))
# 4 knockout: the red square inside a knockout group hides nothing.
knockout = form(RED, group=Dictionary(S=Name.Transparency, K=True))
add_page(BLACK + b"/Fm1 Do\n", Dictionary(XObject=Dictionary(Fm1=knockout)))
# 5 axial shading without extends: not opaque.
add_page(BLACK + b"/Pattern cs /P1 scn 40 40 150 150 re f\n",
         Dictionary(Pattern=Dictionary(P1=axial(False))))
# 6 axial shading extended at both ends: opaque.
add_page(BLACK + b"/Pattern cs /P1 scn 40 40 150 150 re f\n",
         Dictionary(Pattern=Dictionary(P1=axial(True))))
# 7 a sliver of the black square, 0.0004 wide, peeks out to the right.
add_page(BLACK + b"1 0 0 rg 40 40 99.9996 150 re f\n")
# 8 two identical squares: the lower is concealed.
add_page(RED + RED)
# 9 a path without paint (which the model drops), then a blue square beside it.
add_page(b"60 60 80 80 re n\n0 0 1 rg 200 200 50 50 re f\n")
# 10 forms under the red square: an empty one and one holding a black square.
empty = form(b"", bbox=(60, 60, 140, 140))
holding = form(BLACK, bbox=(0, 0, 300, 300))
add_page(b"/Fm1 Do /Fm2 Do\n" + RED,
         Dictionary(XObject=Dictionary(Fm1=empty, Fm2=holding)))
# 11 an empty page.
add_page(b"")
# 12 strokes: a thick black line under the red square, and a green square under a wide blue
# stroke that covers it.
add_page(b"0 G 6 w 70 100 m 130 100 l S\n" + RED +
         b"0 1 0 rg 220 220 20 20 re f 0 0 1 RG 30 w 215 230 m 245 230 l S\n")
# 13 a clip: the red square clipped to a strip leaves the black one showing.
add_page(BLACK + b"q 40 90 150 20 re W n " + RED + b"Q\n")
# 14 an opaque image over the black square.
image = pdf.make_stream(b"\x00\xff\x00" * 4, Type=Name.XObject, Subtype=Name.Image, Width=2,
                        Height=2, ColorSpace=Name.DeviceRGB, BitsPerComponent=8)
add_page(BLACK + b"q 150 0 0 150 40 40 cm /Im1 Do Q\n",
         Dictionary(XObject=Dictionary(Im1=image)))
# 15 an image with a soft mask over the black square.
mask = pdf.make_stream(b"\x80\x80\x80\x80", Type=Name.XObject, Subtype=Name.Image, Width=2,
                       Height=2, ColorSpace=Name.DeviceGray, BitsPerComponent=8)
masked = pdf.make_stream(b"\x00\xff\x00" * 4, Type=Name.XObject, Subtype=Name.Image, Width=2,
                         Height=2, ColorSpace=Name.DeviceRGB, BitsPerComponent=8, SMask=mask)
add_page(BLACK + b"q 150 0 0 150 40 40 cm /Im1 Do Q\n",
         Dictionary(XObject=Dictionary(Im1=masked)))
# 16 a word under the red square.
font = Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Helvetica)
add_page(b"BT /F1 40 Tf 70 90 Td (Hi) Tj ET\n" + RED,
         Dictionary(Font=Dictionary(F1=font)))
# 17 the cover case on a page turned by 90.
add_page(BLACK + RED, rotate=90)
# 18 layers A, B and C: the black square on A under the red one on B; the blue square outside
# optional content under the green one on A; two squares on C, the lower covered.
groups = [pdf.make_indirect(Dictionary(Type=Name.OCG, Name=pikepdf.String(n)))
          for n in ("A", "B", "C")]
pdf.Root.OCProperties = Dictionary(OCGs=Array(groups),
                                   D=Dictionary(Order=Array(groups), ON=Array(groups)))
add_page(b"/OC /A BDC " + BLACK + b"EMC\n"
         b"/OC /B BDC " + RED + b"EMC\n"
         b"0 0 1 rg 200 200 40 40 re f\n"
         b"/OC /A BDC 0 1 0 rg 195 195 60 60 re f EMC\n"
         b"/OC /C BDC 1 0 1 rg 200 40 40 40 re f 0 1 1 rg 195 35 60 60 re f EMC\n",
         Dictionary(Properties=Dictionary(A=groups[0], B=groups[1], C=groups[2])))
# 19 the cover case under a matrix whose scale overflows to infinity, beside the plain one.
big = b"1" + b"0" * 200 + b".0"
add_page(BLACK + RED + b"q " + big + b" 0 0 " + big + b" 0 0 cm q " + big + b" 0 0 " + big +
         b" 0 0 cm 0 g 0 0 10 10 re f Q Q\n")
# 20 a line stroked with width 0, which paints the thinnest line a device can show.
add_page(b"0 w 0 G 20 20 m 280 280 l S\n")
# 21 a word in a font that is neither embedded nor one of the standard fonts, without widths.
arial = Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Arial)
add_page(b"BT /F1 24 Tf 20 100 Td (Concealed?) Tj ET\n", Dictionary(Font=Dictionary(F1=arial)))
# 22 each glyph of a word drawn twice at almost the same place, as some writers draw bold.
symbol = Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Symbol)
add_page(b"BT /F1 20 Tf 10 20 Td [(q) 521 (q) (q) 520.99 (q)] TJ ET\n",
         Dictionary(Font=Dictionary(F1=symbol)))
pdf.save(os.path.join(OUT, "concealed.pdf"))

# The overlap cases, one page each.
over = pikepdf.new()


def over_page(content, resources=None):
    entries = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 300, 300]))
    entries.Resources = resources if resources is not None else Dictionary()
    entries.Contents = over.make_stream(content)
    over.pages.append(pikepdf.Page(entries))


# 1 squares touching along an edge.
over_page(b"0 g 50 50 50 50 re f 100 50 50 50 re f\n")
# 2 a square drawn twice at one place.
over_page(b"0 g 50 50 50 50 re f 50 50 50 50 re f\n")
# 3 three squares sharing one face, and a fourth apart.
over_page(b"0 g 50 50 100 100 re f 100 100 100 100 re f 120 120 20 20 re f "
          b"250 250 20 20 re f\n")
# 4 a square clipped to where it misses the other.
over_page(b"0 g 50 50 50 50 re f q 150 0 150 300 re W n 60 60 100 100 re f Q\n")
# 5 a form over a square, holding a square apart from it.
apart = over.make_stream(b"0 g 200 200 50 50 re f\n", Type=Name.XObject, Subtype=Name.Form,
                         BBox=Array([0, 0, 300, 300]))
over_page(b"0 g 50 50 50 50 re f /Fm1 Do\n", Dictionary(XObject=Dictionary(Fm1=apart)))
# 6 a path without paint across a square (which the model drops).
over_page(b"0 g 50 50 50 50 re f 40 40 100 100 re n\n")
# 7 a stroked triangle, an even-odd star and a circle crossing each other.
over_page(b"4 w 0 G 40 40 m 200 60 l 100 200 l h S\n"
          b"1 0 0 rg 150 50 m 209 231 l 55 119 l 245 119 l 91 231 l h f*\n"
          b"0 0 1 rg 160 160 m 160 193 133 220 100 220 c 67 220 40 193 40 160 c "
          b"40 127 67 100 100 100 c 133 100 160 127 160 160 c f\n")
# 8 overlaps that miss by less than the negligible area: a square 0.00001 into another.
over_page(b"0 g 50 50 50 50 re f 99.99999 50 50 50 re f\n")
# 9 the twice-drawn square beside a square under a matrix whose scale overflows to infinity.
over_page(b"0 g 50 50 50 50 re f 50 50 50 50 re f q " + big + b" 0 0 " + big + b" 0 0 cm q " +
          big + b" 0 0 " + big + b" 0 0 cm 0 g 0 0 10 10 re f Q Q\n")
over.save(os.path.join(OUT, "overlaps.pdf"))
