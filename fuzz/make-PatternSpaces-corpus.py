#!/usr/bin/env python3
"""Writes the seed corpus of the PatternSpaces fuzz target into fuzz/corpus/PatternSpaces/, with
pikepdf (run it with the system's /usr/bin/python3).

Seeds: coloured and uncoloured tiling patterns on a page, a shading pattern with graphics-state
parameters, cells that paint their own pattern directly or through another pattern, a pattern
whose resources name itself as a default space, a cell painting a shading that covers the plane,
and patterns with a broken /BBox, /Matrix, /Resources or /Shading.
"""
import os

import pikepdf
from pikepdf import Array, Dictionary, Name

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus", "PatternSpaces")


def tiling(pdf, data, paint_type=1, resources=None, **extra):
    stream = pikepdf.Stream(pdf, data)
    stream.Type = Name.Pattern
    stream.PatternType = 1
    stream.PaintType = paint_type
    stream.TilingType = 1
    stream.BBox = Array([0, 0, 10, 10])
    stream.XStep = 10
    stream.YStep = 10
    stream.Resources = resources if resources is not None else Dictionary()
    for key, value in extra.items():
        stream[Name("/" + key)] = value
    return pdf.make_indirect(stream)


def axial(pdf, **extra):
    shading = Dictionary(ShadingType=2, ColorSpace=Name.DeviceRGB, Coords=Array([0, 0, 100, 0]),
                         Function=Dictionary(FunctionType=2, Domain=Array([0, 1]),
                                             C0=Array([1, 0, 0]), C1=Array([0, 0, 1]), N=1))
    pattern = Dictionary(PatternType=2, Shading=shading)
    for key, value in extra.items():
        pattern[Name("/" + key)] = value
    return pdf.make_indirect(pattern)


def page(pdf, content, patterns):
    p = pikepdf.Page(Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 200, 200])))
    p.obj.Contents = pdf.make_stream(content)
    p.obj.Resources = Dictionary(Pattern=Dictionary(patterns),
                                 ColorSpace=Dictionary(CsU=Array([Name.Pattern, Name.DeviceRGB])))
    pdf.pages.append(p)


def save(pdf, name):
    os.makedirs(OUT, exist_ok=True)
    pdf.save(os.path.join(OUT, name + ".pdf"), compress_streams=False)


def painted():
    pdf = pikepdf.new()
    coloured = tiling(pdf, b"1 0 0 rg 0 0 5 5 re f\n", Matrix=Array([2, 0, 0, 2, 10, 10]))
    uncoloured = tiling(pdf, b"0 0 5 5 re f\n", paint_type=2)
    gradient = axial(pdf, ExtGState=Dictionary(ca=0.5, BM=Name.Multiply))
    page(pdf, b"/Pattern cs /P1 scn 0 0 100 100 re f /CsU cs 0 1 0 /P2 scn 0 0 50 50 re f "
              b"/Pattern cs /P3 scn 50 50 100 100 re f\n",
         {"/P1": coloured, "/P2": uncoloured, "/P3": gradient})
    save(pdf, "coloured-uncoloured-shading")


def self_painting():
    pdf = pikepdf.new()
    a = tiling(pdf, b"/Pattern cs /A scn 0 0 5 5 re f\n")
    a.Resources = Dictionary(Pattern=Dictionary(A=a))
    b = tiling(pdf, b"/Pattern cs /C scn 0 0 5 5 re f\n")
    c = tiling(pdf, b"/Pattern cs /B scn 0 0 5 5 re f\n")
    b.Resources = Dictionary(Pattern=Dictionary(C=c))
    c.Resources = Dictionary(Pattern=Dictionary(B=b))
    page(pdf, b"/Pattern cs /A scn 0 0 100 100 re f /Pattern cs /B scn 0 0 9 9 re f\n",
         {"/A": a, "/B": b})
    save(pdf, "paints-itself")


def broken():
    pdf = pikepdf.new()
    names_box = tiling(pdf, b"0 0 5 5 re f\n", BBox=Array([Name.a, Name.b]))
    short_matrix = tiling(pdf, b"0 0 5 5 re f\n", Matrix=Array([1, 0]))
    number_resources = tiling(pdf, b"0 0 5 5 re f\n", resources=3)
    no_steps = tiling(pdf, b"q 0 0 5 5 re W n Q\n")
    del no_steps.XStep
    no_shading = pdf.make_indirect(Dictionary(PatternType=2))
    number_shading = pdf.make_indirect(Dictionary(PatternType=2, Shading=4))
    page(pdf, b"/Pattern cs /P1 scn /Pattern CS /P2 SCN 0 0 10 10 re B /Pattern cs /P3 scn "
              b"0 0 9 9 re f /Pattern cs /P4 scn 0 0 8 8 re f /Pattern cs /P5 scn 1 1 2 2 re f "
              b"/Pattern cs /P6 scn 1 1 3 3 re f\n",
         {"/P1": names_box, "/P2": short_matrix, "/P3": number_resources, "/P4": no_steps,
          "/P5": no_shading, "/P6": number_shading})
    save(pdf, "broken-entries")


def self_default():
    pdf = pikepdf.new()
    a = tiling(pdf, b"0 0 5 5 re f\n")
    a.Resources = Dictionary(ColorSpace=Dictionary(DefaultRGB=a,
                                                   DefaultGray=Array([Name.Pattern, a])))
    page(pdf, b"/Pattern cs /A scn 0 0 9 9 re f\n", {"/A": a})
    save(pdf, "default-space-is-the-pattern")


def unbounded_cell():
    pdf = pikepdf.new()
    shading = Dictionary(ShadingType=2, ColorSpace=Name.DeviceGray, Coords=Array([0, 0, 10, 0]),
                         Function=Dictionary(FunctionType=2, Domain=Array([0, 1]),
                                             C0=Array([0]), C1=Array([1]), N=1),
                         Extend=Array([True, True]))
    cell = tiling(pdf, b"/Sh sh 0 0 1 rg 0 0 5 5 re f\n",
                  resources=Dictionary(Shading=Dictionary(Sh=shading)))
    page(pdf, b"/Pattern cs /P1 scn 0 0 100 100 re f\n", {"/P1": cell})
    save(pdf, "unbounded-element-in-a-cell")


if __name__ == "__main__":
    unbounded_cell()
    self_default()
    painted()
    self_painting()
    broken()
