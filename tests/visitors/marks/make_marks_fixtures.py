#!/usr/bin/env python3
"""Writes the fixtures of the ink-mark tests into a folder (argument 1) with pikepdf, a writer
other than ours: one-page files with the boxes of each case and content painted in the inks of
each case.

Usage: make_marks_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]


def write(name, media, content=b"0.5 g 10 10 20 20 re f\n", trim=None, bleed=None,
          colorspaces=None, rotate=None):
    pdf = pikepdf.new()
    page = Dictionary(Type=Name.Page, MediaBox=Array(media),
                      Contents=pdf.make_stream(content))
    if trim:
        page.TrimBox = Array(trim)
    if bleed:
        page.BleedBox = Array(bleed)
    if rotate is not None:
        page.Rotate = rotate
    if colorspaces:
        page.Resources = Dictionary(ColorSpace=Dictionary(
            {"/" + k: v(pdf) for k, v in colorspaces.items()}))
    pdf.pages.append(pikepdf.Page(page))
    pdf.save(os.path.join(OUT, name))


def separation(name, cmyk):
    def make(pdf):
        function = Dictionary(FunctionType=2, Domain=[0, 1], C0=[0, 0, 0, 0], C1=list(cmyk), N=1)
        return Array([Name.Separation, Name("/" + name), Name.DeviceCMYK, function])
    return make


def devicen(names, colorants=None):
    def make(pdf):
        # A tint transform that puts every ink into black, as PostScript.
        stream = pdf.make_stream(b"{ " + b"add " * (len(names) - 1) + b"0 0 0 4 -1 roll }")
        stream.FunctionType = 4
        stream.Domain = [0, 1] * len(names)
        stream.Range = [0, 1] * 4
        space = [Name.DeviceN, Array([Name("/" + n) for n in names]), Name.DeviceCMYK, stream]
        if colorants:
            space.append(Dictionary(Colorants=Dictionary(
                {"/" + n: f(pdf) for n, f in colorants.items()})))
        return Array(space)
    return make


# Registration marks.
write("trim.pdf", [-40, -40, 240, 140], trim=[0, 0, 200, 100])
write("quark.pdf", [0, 0, 300, 400], trim=[20, 20, 280, 380], bleed=[11, 11, 289, 389])
write("far-bleed.pdf", [0, 0, 300, 400], trim=[50, 50, 250, 350], bleed=[20, 20, 280, 380])
write("no-trim.pdf", [0, 0, 300, 400])

# Colour bars: a 500 x 700 trim box in a media box with room for the bar on every side.
MEDIA = [-50, -50, 550, 750]
TRIM = [0, 0, 500, 700]
write("cmyk-all.pdf", MEDIA, b"0.2 0.3 0.4 0.5 k 10 10 20 20 re f\n", trim=TRIM)
write("cmyk-black.pdf", MEDIA, b"0 0 0 1 k 10 10 20 20 re f\n", trim=TRIM)
write("two-spots.pdf", MEDIA,
      b"/Gold cs 1 scn 10 10 20 20 re f /Blue cs 0.5 scn 40 10 20 20 re f "
      b"0 0 0 1 K 2 w 70 10 20 20 re S\n",
      trim=TRIM,
      colorspaces={"Gold": separation("Gold", (0, 0.2, 0.9, 0)),
                   "Blue": separation("Blue", (0.9, 0.5, 0, 0))})
write("devicen.pdf", MEDIA, b"/DN cs 0.5 1 scn 10 10 20 20 re f\n", trim=TRIM,
      colorspaces={"DN": devicen(["Orange", "Green"])})
write("only-all.pdf", MEDIA, b"/All cs 1 scn 10 10 20 20 re f\n", trim=TRIM,
      colorspaces={"All": separation("All", (1, 1, 1, 1))})
write("cmy-spot.pdf", MEDIA,
      b"1 0 0 0 k 10 10 20 20 re f 0 1 0 0 k 40 10 20 20 re f /Gold cs 1 scn 70 10 20 20 re f\n",
      trim=TRIM, colorspaces={"Gold": separation("Gold", (0, 0.2, 0.9, 0))})
write("cmy-spot-rotated.pdf", MEDIA,
      b"1 0 0 0 k 10 10 20 20 re f 0 1 0 0 k 40 10 20 20 re f /Gold cs 1 scn 70 10 20 20 re f\n",
      trim=TRIM, colorspaces={"Gold": separation("Gold", (0, 0.2, 0.9, 0))}, rotate=90)
write("cmyk-spot.pdf", MEDIA,
      b"0.2 0.3 0.4 0.5 k 10 10 20 20 re f /Gold cs 1 scn 40 10 20 20 re f\n",
      trim=TRIM, colorspaces={"Gold": separation("Gold", (0, 0.2, 0.9, 0))})
