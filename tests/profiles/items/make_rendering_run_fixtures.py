#!/usr/bin/env python3
"""Writes the documents of the rendering-item profile runs into a folder (argument 1) with
pikepdf, a writer other than ours.

rendering.pdf: one page whose objects each carry one device parameter or rendering intent:
a square under a transfer function, a text under a halftone, an image under undercolour removal
and black generation, a square under a halftone phase, a text under a graphics-state intent, a
square with an "ri" intent, an image with its own /Intent, a square in a spot colour with an RGB
alternate, and plain squares, text and an image without any.
ambiguous.pdf: the spot colour "Gold" with a CMYK and with an RGB alternate, each painting one
square.
plain.pdf: squares in DeviceCMYK and a spot colour with a CMYK alternate.

Usage: make_rendering_run_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]


def function(pdf):
    # A type 2 function from one input to one output.
    return Dictionary(FunctionType=2, Domain=Array([0, 1]), C0=Array([0]), C1=Array([1]), N=1)


def tint(pdf, c1):
    return Dictionary(FunctionType=2, Domain=Array([0, 1]), C0=Array([0] * len(c1)),
                      C1=Array(c1), N=1)


def image(pdf, **extra):
    return pdf.make_stream(b"\x80\x40\xc0\x20", Type=Name.XObject, Subtype=Name.Image, Width=2,
                           Height=2, ColorSpace=Name.DeviceGray, BitsPerComponent=8, **extra)


def save(pdf, name, resources, content):
    page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 600, 800]), Resources=resources,
                      Contents=pdf.make_stream(content))
    pdf.pages.append(pikepdf.Page(page))
    pdf.save(os.path.join(OUT, name), compress_streams=False,
             object_stream_mode=pikepdf.ObjectStreamMode.disable)


pdf = pikepdf.new()
font = Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Helvetica)
halftone = Dictionary(Type=Name.Halftone, HalftoneType=1, Frequency=60, Angle=45,
                      SpotFunction=Name.Round)
gold = Array([Name.Separation, Name.Gold, Name.DeviceRGB, tint(pdf, [1, 0.8, 0])])
resources = Dictionary(
    Font=Dictionary(F1=font),
    ExtGState=Dictionary(
        TR=Dictionary(Type=Name.ExtGState, TR=function(pdf)),
        HT=Dictionary(Type=Name.ExtGState, HT=halftone),
        UB=Dictionary(Type=Name.ExtGState, UCR=function(pdf), BG=function(pdf)),
        HP=Dictionary(Type=Name.ExtGState, HTP=Array([3, 2])),
        RI=Dictionary(Type=Name.ExtGState, RI=Name.Saturation)),
    XObject=Dictionary(Im0=image(pdf), Im1=image(pdf), Im2=image(pdf, Intent=Name.AbsoluteColorimetric)),
    ColorSpace=Dictionary(CS0=gold))
content = b"""
q /TR gs 0 0 1 rg 10 10 50 50 re f Q
q /HT gs BT /F1 12 Tf 100 700 Td (Halftone) Tj ET Q
q /UB gs 100 0 0 100 100 100 cm /Im0 Do Q
q /HP gs 0 1 0 rg 70 10 50 50 re f Q
q /RI gs BT /F1 12 Tf 100 650 Td (Saturation) Tj ET Q
q /Perceptual ri 1 0 0 rg 130 10 50 50 re f Q
q 100 0 0 100 300 100 cm /Im2 Do Q
q /CS0 cs 1 scn 190 10 50 50 re f Q
q 0.5 g 250 10 50 50 re f Q
q BT /F1 12 Tf 100 600 Td (Plain) Tj ET Q
q 100 0 0 100 300 300 cm /Im1 Do Q
"""
save(pdf, "rendering.pdf", resources, content)

pdf = pikepdf.new()
resources = Dictionary(ColorSpace=Dictionary(
    CS0=Array([Name.Separation, Name.Gold, Name.DeviceCMYK, tint(pdf, [0, 0.2, 1, 0])]),
    CS1=Array([Name.Separation, Name.Gold, Name.DeviceRGB, tint(pdf, [1, 0.8, 0])])))
save(pdf, "ambiguous.pdf", resources,
     b"q /CS0 cs 1 scn 10 10 50 50 re f Q\nq /CS1 cs 1 scn 70 10 50 50 re f Q\n")

pdf = pikepdf.new()
resources = Dictionary(ColorSpace=Dictionary(
    CS0=Array([Name.Separation, Name.Gold, Name.DeviceCMYK, tint(pdf, [0, 0.2, 1, 0])])))
save(pdf, "plain.pdf", resources,
     b"q 0 0 0 1 k 10 10 50 50 re f Q\nq /CS0 cs 1 scn 70 10 50 50 re f Q\n")
