#!/usr/bin/python3
"""Writes axial.pdf into the folder given, written by pikepdf: one 100 x 100 page painting
/Sh0 over the page, an axial DeviceRGB shading through a stitching function from red over
green-blue to blue, with exponential pieces of N 1 and 2."""
import os
import sys

import pikepdf
from pikepdf import Dictionary, Name, Stream


def main(folder):
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(100, 100))
    function = Dictionary(
        FunctionType=3, Domain=[0, 1], Bounds=[0.5], Encode=[0, 1, 0, 1],
        Functions=[Dictionary(FunctionType=2, Domain=[0, 1], C0=[1, 0, 0], C1=[0, 0.8, 0.6], N=1),
                   Dictionary(FunctionType=2, Domain=[0, 1], C0=[0, 0.8, 0.6], C1=[0.1, 0.1, 1],
                              N=2)])
    shading = pdf.make_indirect(Dictionary(
        ShadingType=2, ColorSpace=Name.DeviceRGB, Coords=[0, 0, 100, 0], Function=function,
        Extend=[True, True]))
    page = pdf.pages[0]
    page.Resources = Dictionary(Shading=Dictionary(Sh0=shading))
    page.Contents = pdf.make_indirect(Stream(pdf, b"/Sh0 sh"))
    pdf.save(os.path.join(folder, "axial.pdf"))


if __name__ == "__main__":
    main(sys.argv[1])
