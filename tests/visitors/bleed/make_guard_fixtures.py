#!/usr/bin/env python3
"""Writes the fixture of the bleed rendering-guard tests into a folder (argument 1) with pikepdf,
a writer other than ours.

guard.pdf, media box 200 by 200 points, trim box (50, 50, 150, 150), every page on a black
background except the first:
1. text only;
2. a grey image clipped by a text clip;
3. a square filled with registration white (Separation "All", tint 0) wholly outside the trim
   box, at (0, 0, 40, 40);
4. the same square at (10, 10, 50, 50), touching the trim box;
5. the square at (0, 0, 40, 40) filled with registration white and stroked in grey.

Usage: make_guard_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]

pdf = pikepdf.new()
font = pdf.make_indirect(Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Helvetica))
tint = pdf.make_stream(b"{dup dup dup}", FunctionType=4, Domain=Array([0, 1]),
                       Range=Array([0, 1, 0, 1, 0, 1, 0, 1]))
all_space = Array([Name.Separation, Name.All, Name.DeviceCMYK, tint])
image = pdf.make_stream(b"\x80", Type=Name.XObject, Subtype=Name.Image, Width=1, Height=1,
                        ColorSpace=Name.DeviceGray, BitsPerComponent=8)
BLACK = b"0 g 0 0 200 200 re f\n"


def add_page(content):
    resources = Dictionary(Font=Dictionary(F1=font), ColorSpace=Dictionary(CS0=all_space),
                           XObject=Dictionary(Im0=image))
    entries = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 200, 200]),
                         TrimBox=Array([50, 50, 150, 150]), Resources=resources)
    entries.Contents = pdf.make_stream(content)
    pdf.pages.append(pikepdf.Page(entries))


add_page(b"BT /F1 60 Tf 20 80 Td (WWW) Tj ET\n")
add_page(BLACK + b"q BT 7 Tr /F1 60 Tf 20 80 Td (WWW) Tj ET 200 0 0 200 0 0 cm /Im0 Do Q\n")
add_page(BLACK + b"/CS0 cs 0 scn 0 0 40 40 re f\n")
add_page(BLACK + b"/CS0 cs 0 scn 10 10 40 40 re f\n")
add_page(BLACK + b"/CS0 cs 0 scn 0.5 G 4 w 0 0 40 40 re B\n")
pdf.save(os.path.join(OUT, "guard.pdf"))
