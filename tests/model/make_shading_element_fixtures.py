#!/usr/bin/env python3
"""Writes the fixtures of the shading element file tests into a folder (argument 1) with
pikepdf, a writer other than ours:

elements.pdf   one page per case, each painting one shading with "sh" under a "cm" matrix; the
               catalog's /QzvShadings dictionary names each shading (indirect). /Shared is one
               more shading that the resources of two pages name, and /CalRGB a colour space.
target.pdf     one blank page: the document that copies go into.
cases.txt      name|page|a b c d e f: the shading of each page and the matrix it is painted
               under.
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]
WIDTH, HEIGHT = 60, 40


def exponential(c0, c1, n=1):
    return Dictionary(FunctionType=2, Domain=[0, 1], C0=c0, C1=c1, N=n)


CASES = [
    # An axial shading stretched and moved.
    ("AxialScaled", [2, 0, 0, 1.5, 10, 5],
     Dictionary(ShadingType=2, ColorSpace=Name.DeviceRGB, Coords=[0, 0, 25, 0],
                Function=exponential([1, 0.2, 0], [0, 0.4, 1]), Extend=[True, True])),
    # A radial shading turned a quarter and moved.
    ("RadialTurned", [0, 1, -1, 0, 45, 8],
     Dictionary(ShadingType=3, ColorSpace=Name.DeviceRGB, Coords=[10, 15, 2, 12, 15, 18],
                Function=exponential([0.9, 0.9, 0.1], [0.1, 0.3, 0.8], 1.5),
                Extend=[True, True])),
    # A function-based shading under a shear; its calculator function is added below.
    ("FunctionSheared", [1, 0, 0.5, 1, 5, 2],
     Dictionary(ShadingType=1, ColorSpace=Name.DeviceRGB, Domain=[0, 60, 0, 40])),
]


def main():
    pdf = pikepdf.new()
    shadings = Dictionary()
    lines = []
    page_number = 0
    for name, matrix, shading in CASES:
        if "/Function" not in shading:
            # The calculator function (x/90, y/80, 0.5) over the domain.
            calc = pikepdf.Stream(pdf, b"{ 80 div exch 90 div exch 0.5 }")
            calc.FunctionType = 4
            calc.Domain = [0, 60, 0, 40]
            calc.Range = [0, 1, 0, 1, 0, 1]
            shading.Function = calc
        ref = pdf.make_indirect(shading)
        shadings[Name("/" + name)] = ref
        page_number += 1
        content = "q %s cm /Sh0 sh Q\n" % " ".join(str(v) for v in matrix)
        page = pikepdf.Page(Dictionary(
            Type=Name.Page, MediaBox=[0, 0, WIDTH, HEIGHT],
            Resources=Dictionary(Shading=Dictionary(Sh0=ref)),
            Contents=pdf.make_stream(content.encode())))
        pdf.pages.append(page)
        lines.append("%s|%d|%s" % (name, page_number, " ".join(str(v) for v in matrix)))

    # One shading named by two pages, so that its object is used more than once.
    shared = pdf.make_indirect(Dictionary(
        ShadingType=2, ColorSpace=Name.DeviceGray, Coords=[0, 0, 60, 0],
        Function=exponential([0], [1])))
    shadings.Shared = shared
    for index in (0, 1):
        pdf.pages[index].Resources.Shading.Sh1 = shared
    shadings.CalRGB = pdf.make_indirect(Array([Name.CalRGB, Dictionary(
        WhitePoint=[0.9505, 1, 1.089])]))
    pdf.Root.QzvShadings = shadings
    pdf.save(os.path.join(OUT, "elements.pdf"))
    target = pikepdf.new()
    target.add_blank_page(page_size=(WIDTH, HEIGHT))
    target.save(os.path.join(OUT, "target.pdf"))
    with open(os.path.join(OUT, "cases.txt"), "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
