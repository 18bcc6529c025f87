#!/usr/bin/env python3
"""Writes the fixture of the colour-plate tests into a folder (argument 1) with pikepdf, a
writer other than ours.

plates.pdf, one page per case:
  1. a square of the spot Gold, then a magenta square;
  2. a 3x1 CMYK image of a cyan, a yellow and a black pixel (no magenta anywhere);
  3. a 4x1 image Indexed over CMYK with two palette entries (cyan and black);
  4. a square filled with a coloured tiling pattern whose cell paints the spot Silver;
  5. a DeviceN [Cyan Gold] square at (0.4 0), a white gray square and a gray square at 0.5.

Usage: make_color_plate_fixtures.py OUT_FOLDER
"""
import os
import sys
import zlib

import pikepdf
from pikepdf import Array, Dictionary, Name, String

OUT = sys.argv[1]
pdf = pikepdf.new()


def ramp(c1):
    return pdf.make_indirect(Dictionary(FunctionType=2, Domain=Array([0, 1]),
                                        C0=Array([0] * len(c1)), C1=Array(c1), N=1))


def separation(name, c1):
    return Array([Name.Separation, Name("/" + name), Name.DeviceCMYK, ramp(c1)])


def image(data, **entries):
    return pdf.make_stream(zlib.compress(bytes(data)), Type=Name.XObject, Subtype=Name.Image,
                           Filter=Name.FlateDecode, BitsPerComponent=8, Height=1, **entries)


def page(content, **resources):
    pdf.pages.append(pikepdf.Page(Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 100, 100]),
                                             Resources=Dictionary(**resources),
                                             Contents=pdf.make_stream(content))))


gold = separation("Gold", [0, 0.3, 1, 0])
page(b"/CS1 cs 1 scn 10 10 30 30 re f 0 0.5 0 0 k 50 10 30 30 re f\n",
     ColorSpace=Dictionary(CS1=gold))
page(b"q 60 0 0 20 10 10 cm /Im1 Do Q\n",
     XObject=Dictionary(Im1=image([255, 0, 0, 0, 0, 0, 255, 0, 0, 0, 0, 255], Width=3,
                                  ColorSpace=Name.DeviceCMYK)))
palette = String(bytes([255, 0, 0, 0, 0, 0, 0, 255]))
page(b"q 80 0 0 20 10 10 cm /Im1 Do Q\n",
     XObject=Dictionary(Im1=image([0, 1, 1, 0], Width=4,
                                  ColorSpace=Array([Name.Indexed, Name.DeviceCMYK, 1, palette]))))
cell = pdf.make_stream(b"/CS1 cs 1 scn 0 0 5 5 re f\n", Type=Name.Pattern, PatternType=1,
                       PaintType=1, TilingType=1, BBox=Array([0, 0, 10, 10]), XStep=10, YStep=10,
                       Resources=Dictionary(ColorSpace=Dictionary(
                           CS1=separation("Silver", [0.2, 0.2, 0.2, 0.1]))))
page(b"/Pattern cs /P1 scn 10 10 80 80 re f\n", Pattern=Dictionary(P1=cell))
calculator = pdf.make_stream(b"{ dup 0.3 mul exch 0 }", FunctionType=4,
                             Domain=Array([0, 1, 0, 1]), Range=Array([0, 1] * 4))
devicen = Array([Name.DeviceN, Array([Name.Cyan, Name.Gold]), Name.DeviceCMYK, calculator])
page(b"/CS1 cs 0.4 0 scn 10 10 20 20 re f 1 g 40 10 20 20 re f 0.5 g 70 10 20 20 re f\n",
     ColorSpace=Dictionary(CS1=devicen))
pdf.save(os.path.join(OUT, "plates.pdf"))
