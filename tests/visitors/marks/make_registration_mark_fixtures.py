#!/usr/bin/python3
"""Fixtures of the registration-mark detection and its select, written by pikepdf into the
folder given as the first argument. Every page has the MediaBox (0, 0)-(300, 300) and the
TrimBox (30, 30)-(270, 270). A cross is a horizontal and a vertical line, one path each, 20
long (18 for the Illustrator style), stroked 0.25 wide (0.3 for Illustrator) in CMYK
100/100/100/100, both centred on the cross's centre unless a page says otherwise.

  marks.pdf
    page 1  Center set: crosses 15 outside the middle of each side, at (150, 285), (150, 15),
            (15, 150), (285, 150); a 2 x 2 square inside the top cross at (145, 286), a 5 x 2
            square across its right edge at (158, 286), a 3-point text inside it at (151, 277)
    page 2  the same set with the top cross's vertical line 0.01 right of the middle
    page 3  Illustrator set: two crosses beside each trim corner, 15 outside the trim box and 14
            from the corner along the side: (44, 285), (256, 285), (44, 15), (256, 15),
            (15, 256), (15, 44), (285, 256), (285, 44); a 3 x 3 square at (10, 280)
    page 4  two Tombo sets: one of filled bars 0.5 thick 15 outside the middle of each side,
            one stroked 22 outside with its vertical lines 2 right of the middle
    page 5  the Center set without its right cross
    page 6  two Center sets, 15 and 25 outside the middle of each side
    page 7  candidate lines in the top search area, one kind each (see CANDIDATES)
    page 8  ten horizontal and ten vertical stroked lines crossing in each side area, the
            vertical lines of an area on one x: a page of candidates without end
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

folder = sys.argv[1]


def line(x0, y0, x1, y1, colour=b"1 1 1 1 K", width=0.25, extra=b""):
    return b"q %s %g w %s%g %g m %g %g l S Q\n" % (colour, width, extra, x0, y0, x1, y1)


def bar(x0, y0, x1, y1, thick=0.5, colour=b"1 1 1 1 k"):
    if y0 == y1:
        return b"q %s %g %g %g %g re f Q\n" % (colour, x0, y0 - thick / 2, x1 - x0, thick)
    return b"q %s %g %g %g %g re f Q\n" % (colour, x0 - thick / 2, y0, thick, y1 - y0)


def cross(cx, cy, length=20, width=0.25, dx=0, paint="stroke"):
    h = (cx - length / 2, cy, cx + length / 2, cy)
    v = (cx + dx, cy - length / 2, cx + dx, cy + length / 2)
    if paint == "fill":
        return bar(*h) + bar(*v)
    return line(*h, width=width) + line(*v, width=width)


def center_set(d=15, top_dx=0, skip_right=False, paint="stroke", dx=0):
    out = cross(150, 270 + d, dx=dx + top_dx, paint=paint) + cross(150, 30 - d, dx=dx, paint=paint)
    out += cross(30 - d, 150, dx=dx, paint=paint)
    if not skip_right:
        out += cross(270 + d, 150, dx=dx, paint=paint)
    return out


def illustrator_set():
    centres = [(44, 285), (256, 285), (44, 15), (256, 15), (15, 256), (15, 44), (285, 256),
               (285, 44)]
    return b"".join(cross(x, y, length=18, width=0.3) for x, y in centres)


CANDIDATES = (
    line(146.05, 270, 153.95, 270)  # 7.9 long: none
    + line(120, 272, 180, 272)  # 60 long: Center and Tombo
    + line(119.75, 274, 180.25, 274)  # 60.5 long: Tombo only
    + line(140, 276, 160, 276, extra=b"[3 2] 0 d ")  # dashed: none
    + line(140, 278, 160, 278, width=2.5)  # too wide: none
    + bar(140, 280, 160, 280, thick=0.8)  # filled, 0.8 thick: a candidate
    + bar(140, 283, 160, 283, thick=1.0)  # filled, 1.0 thick: none
    + line(140, 286, 160, 286, colour=b"0 G")  # gray 0: pure black
    + line(140, 289, 160, 289, colour=b"/Spot CS 1 SCN")  # a spot colour
    + line(100, 280, 100, 300)  # vertical
)


def endless():
    out = b""
    for cx, cy in ((150, 285), (150, 15), (15, 150), (285, 150)):
        for i in range(10):
            out += line(cx - 10, cy - 4.5 + i, cx + 10, cy - 4.5 + i)
            out += line(cx, cy - 10 + 0.01 * i, cx, cy + 10 + 0.01 * i)
    return out


PAGES = [
    center_set() + b"q 0 0 1 rg 145 286 2 2 re f 158 286 5 2 re f Q\n"
    + b"BT /F1 3 Tf 151 277 Td (R) Tj ET\n",
    center_set(top_dx=0.01),
    illustrator_set() + b"q 0 0 1 rg 10 280 3 3 re f Q\n",
    center_set(paint="fill") + center_set(d=22, dx=2),
    center_set(skip_right=True),
    center_set() + center_set(d=25),
    CANDIDATES,
    endless(),
]

SPOT = Array([Name.Separation, Name.Spot, Name.DeviceCMYK,
              Dictionary(FunctionType=2, Domain=[0, 1], C0=[0, 0, 0, 0], C1=[0, 1, 0, 0], N=1)])
pdf = pikepdf.new()
font = pdf.make_indirect(Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Helvetica))
for content in PAGES:
    pdf.add_blank_page(page_size=(300, 300))
    p = pdf.pages[-1]
    p.obj.TrimBox = Array([30, 30, 270, 270])
    p.Resources = Dictionary(ColorSpace=Dictionary(Spot=SPOT), Font=Dictionary(F1=font))
    p.Contents = pdf.make_stream(content)
pdf.save(os.path.join(folder, "marks.pdf"))
