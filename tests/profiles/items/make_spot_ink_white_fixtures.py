#!/usr/bin/env python3
"""Writes the documents of the spot-colour, ink-coverage and white-object profile-run tests into
a folder (argument 1) with pikepdf, a writer other than ours. Every object is a rectangle (re)
or a line of Helvetica text, drawn inside q ... Q with the one colour it paints set.

spots.pdf: one page, media box 0 0 300 300, trim box 50 50 250 250. Filled: Separation
  "PANTONE 185 C" inside the trim box; Separation "Gold CVC" outside it; Separation "All"
  inside it and outside it; DeviceN Cyan and Magenta inside it; DeviceN Cyan and "Silver CV"
  inside it; a rich black of DeviceCMYK 0.75 0.7 1 1 (345 %) inside it. Stroked: Separation
  "Warm Red CV" outside the trim box.
ink.pdf: two pages of 200 by 200 points: page 1 a DeviceCMYK square of 345 %, page 2 one of
  300 %, with a DeviceN square of Cyan and "Gold CVC" at 1 and 1 (200 %).
white.pdf: one page of 400 by 400 points. White paths set to overprint (ExtGState /OP and /op
  true), filled in DeviceGray 1, DeviceRGB 1 1 1, DeviceCMYK 0 0 0 0 and 0 0 0 0.02,
  Separation "Silver CV" 0, DeviceN of the process colorants 0 0 0 0, CalRGB 1 1 1, CalGray 1,
  Lab 100 0 0 (all three of the D50 white point) and ICCBased (the Adobe RGB profile of the resources) 1 1 1; white paths stroked
  in DeviceGray and DeviceCMYK and set to overprint; a path filled with DeviceCMYK 0 0 0 0.04
  (not white) set to overprint; white paths not set to overprint; white text filled in
  DeviceGray, DeviceCMYK and Lab and stroked (Tr 1) in DeviceRGB, set to overprint; white text
  not set to overprint; black text set to overprint.

Usage: make_spot_ink_white_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]
ICC = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "Resources",
                   "ICC", "AdobeRGB1998.icc")


def tint_function(values):
    return Dictionary(FunctionType=2, Domain=Array([0, 1]), C0=Array([0] * len(values)),
                      C1=Array(values), N=1)


def separation(name, cmyk):
    return Array([Name.Separation, Name("/" + name), Name.DeviceCMYK, tint_function(cmyk)])


def device_n(names):
    # The colorants as cyan and magenta (two) or as the four process inks (four).
    count = len(names)
    code = b"{ 0 0 }" if count == 2 else b"{ }"
    return Array([Name.DeviceN, Array([Name("/" + n) for n in names]), Name.DeviceCMYK,
                  pikepdf.Stream(PDF, code, FunctionType=4,
                                 Domain=Array([0, 1] * count),
                                 Range=Array([0, 1] * 4))])


def page(pdf, size, content, resources, trim=None):
    dictionary = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, size, size]),
                            Resources=resources, Contents=pdf.make_stream(content))
    if trim:
        dictionary.TrimBox = Array(trim)
    pdf.pages.append(pikepdf.Page(dictionary))


def square(space, values, x, y, w, h, op="f", gs=None):
    setter = {"g": b"%s g", "rg": b"%s rg", "k": b"%s k", "G": b"%s G", "RG": b"%s RG",
              "K": b"%s K"}
    numbers = b" ".join(b"%g" % v for v in values)
    parts = [b"q"]
    if gs:
        parts.append(b"/" + gs.encode() + b" gs")
    if space in setter:
        parts.append(setter[space] % numbers)
    elif op in ("S", "s"):
        parts.append(b"/" + space.encode() + b" CS " + numbers + b" SCN")
    else:
        parts.append(b"/" + space.encode() + b" cs " + numbers + b" scn")
    if op in ("S", "s"):
        parts.append(b"4 w")
    parts.append(b"%g %g %g %g re %s Q\n" % (x, y, w, h, op.encode()))
    return b" ".join(parts)


def text(space, values, x, y, mode=0, gs=None):
    numbers = b" ".join(b"%g" % v for v in values)
    parts = [b"q"]
    if gs:
        parts.append(b"/" + gs.encode() + b" gs")
    stroke = mode == 1
    setter = {"g": b"g", "rg": b"rg", "k": b"k"}
    if space in setter:
        op = setter[space].upper() if stroke else setter[space]
        parts.append(numbers + b" " + op)
    else:
        parts.append(b"/" + space.encode() + (b" CS " if stroke else b" cs ") + numbers +
                     (b" SCN" if stroke else b" scn"))
    parts.append(b"BT /F1 18 Tf %d Tr %g %g Td (White) Tj ET Q\n" % (mode, x, y))
    return b" ".join(parts)


def write_spots():
    pdf = pikepdf.new()
    global PDF
    PDF = pdf
    spaces = Dictionary(
        Pantone=separation("PANTONE 185 C", [0, 0.8, 0.7, 0]),
        Gold=separation("Gold CVC", [0, 0.2, 0.8, 0.1]),
        All=separation("All", [1, 1, 1, 1]),
        WarmRed=separation("Warm Red CV", [0, 0.75, 0.9, 0]),
        Process=device_n(["Cyan", "Magenta"]),
        Silver=device_n(["Cyan", "Silver CV"]))
    content = b"".join([
        square("Pantone", [1], 100, 100, 40, 40),
        square("Gold", [1], 5, 5, 30, 30),
        square("All", [1], 160, 160, 40, 40),
        square("All", [1], 260, 260, 30, 30),
        square("Process", [0.5, 0.5], 60, 200, 30, 30),
        square("Silver", [0.5, 1], 200, 60, 30, 30),
        square("k", [0.75, 0.7, 1, 1], 60, 60, 30, 30),
        square("WarmRed", [1], 255, 100, 30, 30, op="S"),
    ])
    page(pdf, 300, content, Dictionary(ColorSpace=spaces), trim=[50, 50, 250, 250])
    pdf.save(os.path.join(OUT, "spots.pdf"))


def write_ink():
    pdf = pikepdf.new()
    global PDF
    PDF = pdf
    page(pdf, 200, square("k", [0.75, 0.7, 1, 1], 50, 50, 100, 100), Dictionary())
    spaces = Dictionary(Gold=device_n(["Cyan", "Gold CVC"]))
    page(pdf, 200,
         square("k", [0.5, 0.5, 1, 1], 50, 50, 100, 100) +
         square("Gold", [1, 1], 10, 10, 30, 30), Dictionary(ColorSpace=spaces))
    pdf.save(os.path.join(OUT, "ink.pdf"))


def write_white():
    pdf = pikepdf.new()
    global PDF
    PDF = pdf
    with open(ICC, "rb") as f:
        icc = pdf.make_stream(f.read(), N=3, Alternate=Name.DeviceRGB)
    # The D50 white point, and the D50 sRGB matrix, whose columns add up to it: 1 1 1 is white.
    white = Array([0.9642, 1, 0.8249])
    matrix = Array([0.4361, 0.2225, 0.0139, 0.3851, 0.7169, 0.0971, 0.1431, 0.0606, 0.7141])
    spaces = Dictionary(
        Silver=separation("Silver CV", [0.1, 0, 0, 0.2]),
        Process=device_n(["Cyan", "Magenta", "Yellow", "Black"]),
        CalRGB=Array([Name.CalRGB, Dictionary(WhitePoint=white, Matrix=matrix)]),
        CalGray=Array([Name.CalGray, Dictionary(WhitePoint=white)]),
        Lab=Array([Name.Lab, Dictionary(WhitePoint=white, Range=Array([-100, 100, -100, 100]))]),
        ICC=Array([Name.ICCBased, icc]))
    states = Dictionary(
        OP=Dictionary(Type=Name.ExtGState, OP=True, op=True, OPM=0),
        KO=Dictionary(Type=Name.ExtGState, OP=False, op=False))
    font = Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Helvetica,
                      Encoding=Name.WinAnsiEncoding)
    parts = []
    fills = [("g", [1]), ("rg", [1, 1, 1]), ("k", [0, 0, 0, 0]), ("k", [0, 0, 0, 0.02]),
             ("Silver", [0]), ("Process", [0, 0, 0, 0]), ("CalRGB", [1, 1, 1]),
             ("CalGray", [1]), ("Lab", [100, 0, 0]), ("ICC", [1, 1, 1])]
    for i, (space, values) in enumerate(fills):
        parts.append(square(space, values, 10 + 35 * i, 350, 30, 30, gs="OP"))
    parts.append(square("G", [1], 10, 300, 30, 30, op="S", gs="OP"))
    parts.append(square("K", [0, 0, 0, 0], 60, 300, 30, 30, op="S", gs="OP"))
    parts.append(square("k", [0, 0, 0, 0.04], 110, 300, 30, 30, gs="OP"))
    parts.append(square("g", [1], 160, 300, 30, 30, gs="KO"))
    parts.append(square("G", [1], 210, 300, 30, 30, op="S"))
    parts.append(text("g", [1], 10, 250, gs="OP"))
    parts.append(text("k", [0, 0, 0, 0], 10, 220, gs="OP"))
    parts.append(text("Lab", [100, 0, 0], 10, 190, gs="OP"))
    parts.append(text("rg", [1, 1, 1], 10, 160, mode=1, gs="OP"))
    parts.append(text("g", [1], 10, 130, gs="KO"))
    parts.append(text("g", [0], 10, 100, gs="OP"))
    page(pdf, 400, b"".join(parts),
         Dictionary(ColorSpace=spaces, ExtGState=states, Font=Dictionary(F1=font)))
    pdf.save(os.path.join(OUT, "white.pdf"))


PDF = None
write_spots()
write_ink()
write_white()
