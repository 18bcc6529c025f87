#!/usr/bin/env python3
"""Writes the fixture of the colour-plate count check into a folder (argument 1) with pikepdf, a
writer other than ours.

check-plates.pdf holds one painted object per page, 100 by 100 points:
  1  a square filled in DeviceCMYK 0 0 0 1
  2  a square filled in DeviceCMYK 0.5 0 0 1
  3  a square filled in DeviceRGB 1 0 0
  4  a square filled in Separation All at 1
  5  a text "Hi" filled in DeviceCMYK 1 0 0 0 and stroked in DeviceCMYK 0 1 1 0 (Tr 2)
  6  a 2 by 1 DeviceGray image
  7  an axial shading (sh) in Separation Spot1 from 0 to 1
  8  a square filled in DeviceCMYK 0 0 0 1 and stroked in DeviceCMYK 1 1 0 0

Usage: make_plate_check_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]


def separation(name):
    func = Dictionary(FunctionType=2, Domain=Array([0, 1]), C0=Array([0, 0, 0, 0]),
                      C1=Array([0, 0, 1, 0]), N=1)
    return Array([Name.Separation, Name("/" + name), Name.DeviceCMYK, func])


def page(pdf, content, **resources):
    new = pdf.add_blank_page(page_size=(100, 100))
    new.obj.Resources = Dictionary(**resources)
    new.obj.Contents = pdf.make_stream(content)


def main():
    pdf = pikepdf.new()
    page(pdf, b"0 0 0 1 k 20 20 60 60 re f\n")
    page(pdf, b"0.5 0 0 1 k 20 20 60 60 re f\n")
    page(pdf, b"1 0 0 rg 20 20 60 60 re f\n")
    page(pdf, b"/F cs 1 scn 20 20 60 60 re f\n", ColorSpace=Dictionary(F=separation("All")))
    font = Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Helvetica,
                      Encoding=Name.WinAnsiEncoding)
    page(pdf, b"1 0 0 0 k 0 1 1 0 K 2 w BT /F1 40 Tf 2 Tr 15 35 Td (Hi) Tj ET\n",
         Font=Dictionary(F1=font))
    image = pdf.make_stream(bytes([40, 200]), Type=Name.XObject, Subtype=Name.Image, Width=2,
                            Height=1, ColorSpace=Name.DeviceGray, BitsPerComponent=8)
    page(pdf, b"q 60 0 0 60 20 20 cm /Im Do Q\n", XObject=Dictionary(Im=image))
    shading = Dictionary(ShadingType=2, ColorSpace=separation("Spot1"),
                         Coords=Array([20, 0, 80, 0]),
                         Function=Dictionary(FunctionType=2, Domain=Array([0, 1]),
                                             C0=Array([0]), C1=Array([1]), N=1))
    page(pdf, b"q 20 20 60 60 re W n /Sh sh Q\n", Shading=Dictionary(Sh=shading))
    page(pdf, b"0 0 0 1 k 1 1 0 0 K 6 w 20 20 60 60 re B\n")
    pdf.save(os.path.join(OUT, "check-plates.pdf"))


main()
