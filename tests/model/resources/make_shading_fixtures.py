#!/usr/bin/env python3
"""Writes shading fixtures with pikepdf into a folder (argument 1): shadings.pdf, one page of
WIDTH x HEIGHT points per case, each filled by its shading with the sh operator (smoothness 0,
so that renderers do not flatten the colours), the catalog holding the shadings under
/QzvShadings by case name; and cases.txt, one line per page: name|page|colour space."""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

WIDTH = 60
HEIGHT = 40
OUT = sys.argv[1]
pdf = pikepdf.new()
shadings = Dictionary()
lines = []


def exponential(c0, c1, n=1, domain=(0, 1)):
    return Dictionary(FunctionType=2, Domain=Array(domain), C0=Array(c0), C1=Array(c1), N=n)


def calculator(program, domain, range_):
    s = pikepdf.Stream(pdf, program)
    s.FunctionType = 4
    s.Domain = Array(domain)
    s.Range = Array(range_)
    return pdf.make_indirect(s)


def stitching(functions, bounds, encode, domain=(0, 1)):
    return Dictionary(FunctionType=3, Domain=Array(domain), Functions=Array(functions),
                      Bounds=Array(bounds), Encode=Array(encode))


def add(name, space, shading):
    shading.ColorSpace = Name("/" + space)
    sh = pdf.make_indirect(shading)
    shadings[Name("/" + name)] = sh
    content = pikepdf.Stream(pdf, b"/GS0 gs /Sh sh")
    page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, WIDTH, HEIGHT]),
                      Resources=Dictionary(Shading=Dictionary(Sh=sh),
                                           ExtGState=Dictionary(GS0=Dictionary(SM=0))),
                      Contents=content)
    pdf.pages.append(pikepdf.Page(page))
    lines.append("%s|%d|%s" % (name, len(pdf.pages), space))


true, false = True, False
add("AxialRGB", "DeviceRGB",
    Dictionary(ShadingType=2, Coords=Array([5, 5, 55, 35]), Extend=Array([true, true]),
               Function=exponential([1, 0, 0], [0, 0.5, 1])))
add("AxialDomainRGB", "DeviceRGB",
    Dictionary(ShadingType=2, Coords=Array([10, 0, 50, 0]), Domain=Array([2, 4]),
               Function=stitching([exponential([0.2, 0.9, 0.1], [0.8, 0.3, 0.6])], [], [0, 1],
                                  (2, 4))))
add("AxialCMYK", "DeviceCMYK",
    Dictionary(ShadingType=2, Coords=Array([0, 20, 60, 20]), Extend=Array([true, true]),
               Function=stitching([exponential([0, 0, 0, 0], [0.8, 0.2, 0, 0.1]),
                                   exponential([0.8, 0.2, 0, 0.1], [0, 0.6, 0.9, 0.3])],
                                  [0.4], [0, 1, 0, 1])))
add("RadialRGB", "DeviceRGB",
    Dictionary(ShadingType=3, Coords=Array([20, 20, 0, 30, 20, 25]), Extend=Array([true, true]),
               Function=exponential([1, 1, 0], [0, 0.2, 0.8], 2)))
add("RadialRingCMYK", "DeviceCMYK",
    Dictionary(ShadingType=3, Coords=Array([30, 20, 2, 30, 20, 40]),
               Function=exponential([0.1, 0, 0.9, 0], [0.7, 0.4, 0, 0.2])))
add("RadialConeRGB", "DeviceRGB",
    Dictionary(ShadingType=3, Coords=Array([12, 20, 4, 45, 20, 14]), Extend=Array([true, false]),
               Function=Array([exponential([0], [1]), exponential([0.5], [0]),
                               exponential([1], [0.3])])))
add("FunctionRGB", "DeviceRGB",
    Dictionary(ShadingType=1, Matrix=Array([60, 0, 0, 40, 0, 0]),
               Function=calculator(b"{ 2 copy mul }", [0, 1, 0, 1], [0, 1, 0, 1, 0, 1])))
add("FunctionTurnedCMYK", "DeviceCMYK",
    Dictionary(ShadingType=1, Matrix=Array([30, 20, -30, 20, 30, 0]), Domain=Array([0, 1, 0, 1]),
               Function=calculator(b"{ 2 copy add 2 div 0 }", [0, 1, 0, 1],
                                   [0, 1, 0, 1, 0, 1, 0, 1])))

pdf.Root.QzvShadings = shadings
pdf.save(OUT + "/shadings.pdf")
with open(OUT + "/cases.txt", "w") as f:
    f.write("\n".join(lines) + "\n")
