#!/usr/bin/env python3
"""Writes the fixture of the colour-plate count tests into a folder (argument 1) with pikepdf, a
writer other than ours.

plates.pdf holds one painted object per page, 100 by 100 points:
  0  a square filled in DeviceN [Cyan Spot1] at 0.5 0.7, stroked in Separation Cyan at 1
  1  a square filled in Separation All at 1
  2  a square filled in Separation None at 1
  3  a square filled in DeviceCMYK 0.2 0.3 0 0 and stroked in DeviceCMYK 0 0 0 1
  4  a 2 by 1 DeviceCMYK image of the colours 1 0 0 0 and 0 0 1 0
  5  an axial shading (sh) in DeviceCMYK from 0 1 0 0 to 0 1 0 1
  6  a square only stroked in DeviceN [Cyan Spot1] at 0 0.4: Cyan puts no ink
  7  a square filled in DeviceN [Cyan Spot1] at 0.5 0.7, stroked in DeviceGray 1 (white)

paths.pdf, one page of paths and a clip path: a rectangle; a closed m l l l h; two rectangles;
a clip path m l l h with a rectangle inside it; m c l l l; a polyline of 1001 nodes.

Usage: make_color_plate_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]


def tint(pdf, inputs):
    """A tint transform from the inputs to a CMYK colour of the first input."""
    code = "{ %s dup dup dup }" % " ".join(["pop"] * (inputs - 1))
    return pdf.make_stream(code.encode(), FunctionType=4, Domain=Array([0, 1] * inputs),
                           Range=Array([0, 1] * 4))


def separation(pdf, name):
    func = Dictionary(FunctionType=2, Domain=Array([0, 1]), C0=Array([0, 0, 0, 0]),
                      C1=Array([1, 0, 0, 0]), N=1)
    return Array([Name.Separation, Name("/" + name), Name.DeviceCMYK, func])


def devicen(pdf, names):
    return Array([Name.DeviceN, Array([Name("/" + n) for n in names]), Name.DeviceCMYK,
                  tint(pdf, len(names))])


def page(pdf, content, **resources):
    new = pdf.add_blank_page(page_size=(100, 100))
    new.obj.Resources = Dictionary(**resources)
    new.obj.Contents = pdf.make_stream(content)


def main():
    pdf = pikepdf.new()
    dn = devicen(pdf, ["Cyan", "Spot1"])
    page(pdf, b"/S CS 1 SCN /F cs 0.5 0.7 scn 6 w 20 20 60 60 re B\n",
         ColorSpace=Dictionary(F=dn, S=separation(pdf, "Cyan")))
    page(pdf, b"/F cs 1 scn 20 20 60 60 re f\n",
         ColorSpace=Dictionary(F=separation(pdf, "All")))
    page(pdf, b"/F cs 1 scn 20 20 60 60 re f\n",
         ColorSpace=Dictionary(F=separation(pdf, "None")))
    page(pdf, b"0.2 0.3 0 0 k 0 0 0 1 K 6 w 20 20 60 60 re B\n")
    image = pdf.make_stream(bytes([255, 0, 0, 0, 0, 0, 255, 0]), Type=Name.XObject,
                            Subtype=Name.Image, Width=2, Height=1, ColorSpace=Name.DeviceCMYK,
                            BitsPerComponent=8)
    page(pdf, b"q 60 0 0 60 20 20 cm /Im Do Q\n", XObject=Dictionary(Im=image))
    shading = Dictionary(ShadingType=2, ColorSpace=Name.DeviceCMYK,
                         Coords=Array([20, 0, 80, 0]),
                         Function=Dictionary(FunctionType=2, Domain=Array([0, 1]),
                                             C0=Array([0, 1, 0, 0]), C1=Array([0, 1, 0, 1]),
                                             N=1))
    page(pdf, b"q 20 20 60 60 re W n /Sh sh Q\n", Shading=Dictionary(Sh=shading))
    page(pdf, b"/S CS 0 0.4 SCN 6 w 20 20 60 60 re S\n", ColorSpace=Dictionary(S=dn))
    page(pdf, b"1 G /F cs 0.5 0.7 scn 6 w 20 20 60 60 re B\n", ColorSpace=Dictionary(F=dn))
    pdf.save(os.path.join(OUT, "plates.pdf"))

    paths = pikepdf.new()
    polyline = b"1 1 m " + b" ".join(b"%d %d l" % (1 + i % 98, 1 + (i * 7) % 98)
                                     for i in range(1000)) + b" S\n"
    page(paths, b"10 10 20 20 re f\n"
                b"10 50 m 20 50 l 20 60 l 10 60 l h S\n"
                b"10 10 5 5 re 30 30 5 5 re f\n"
                b"q 0 0 m 50 0 l 50 50 l h W n 40 40 10 10 re f Q\n"
                b"60 60 m 70 70 75 70 80 60 c 90 90 l 95 60 l 99 99 l S\n" + polyline)
    paths.save(os.path.join(OUT, "paths.pdf"))


main()
