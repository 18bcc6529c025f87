#!/usr/bin/env python3
"""Writes the fixture of the OPI-information tests into a folder (argument 1) with pikepdf, a
writer other than ours.

opi.pdf, one page drawing: Im1, a gray image with an OPI 1.3 dictionary naming "low.tif";
Im2, a gray image without OPI; Fm1, a form with an OPI 2.0 dictionary naming "art.eps" in a
file specification dictionary.

Usage: make_opi_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, String

OUT = sys.argv[1]
pdf = pikepdf.new()


def image(gray, **entries):
    return pdf.make_stream(bytes([gray]), Type=Name.XObject, Subtype=Name.Image, Width=1,
                           Height=1, ColorSpace=Name.DeviceGray, BitsPerComponent=8, **entries)


opi13 = Dictionary({"/1.3": Dictionary(Type=Name.OPI, Version=1.3, F=String("low.tif"),
                                        Size=Array([1, 1]),
                                        CropRect=Array([0, 0, 1, 1]),
                                        Position=Array([0, 0, 0, 1, 1, 1, 1, 0]))})
opi20 = Dictionary({"/2.0": Dictionary(Type=Name.OPI, Version=2.0,
                                        F=Dictionary(Type=Name.Filespec, F=String("art.eps")),
                                        Inks=Name.full_color)})
form = pdf.make_stream(b"0 0 1 rg 0 0 10 10 re f\n", Type=Name.XObject, Subtype=Name.Form,
                       BBox=Array([0, 0, 10, 10]), Resources=Dictionary(), OPI=opi20)
page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 100, 40]),
                  Resources=Dictionary(XObject=Dictionary(Im1=image(64, OPI=opi13),
                                                          Im2=image(160), Fm1=form)),
                  Contents=pdf.make_stream(b"q 20 0 0 20 10 10 cm /Im1 Do Q\n"
                                           b"q 20 0 0 20 40 10 cm /Im2 Do Q\n"
                                           b"q 1 0 0 1 70 10 cm /Fm1 Do Q\n"))
pdf.pages.append(pikepdf.Page(page))
pdf.save(os.path.join(OUT, "opi.pdf"))
