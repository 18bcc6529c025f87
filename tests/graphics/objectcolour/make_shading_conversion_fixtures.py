#!/usr/bin/python3
"""Writes shadings.pdf into the folder given, written by pikepdf: one page whose
/Resources /Shading holds

AX  axial DeviceGray shading, exponential function C0 [0] C1 [1] N 2, Background [0.25]
ST  axial DeviceRGB shading, a stitching function of two exponential pieces (red to green
    over [0 0.4], green to blue over [0.4 1])
M4  type 4 DeviceCMYK mesh, 8-bit flags, coordinates and components, Decode
    [0 100 0 100 0 1 0 1 0 1 0 1], three records, Flate-compressed
"""
import os
import sys
import zlib

import pikepdf
from pikepdf import Array, Dictionary, Name, Stream


def exponential(c0, c1, n):
    return Dictionary(FunctionType=2, Domain=[0, 1], C0=c0, C1=c1, N=n)


def records(items):
    out = bytearray()
    for x, y, cmyk in items:
        out += bytes([0, x, y]) + bytes(cmyk)
    return bytes(out)


MESH = [(10, 20, [0, 51, 102, 255]), (200, 30, [255, 0, 0, 0]), (90, 180, [30, 60, 90, 120])]


def main(folder):
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(100, 100))
    axial = pdf.make_indirect(Dictionary(
        ShadingType=2, ColorSpace=Name.DeviceGray, Coords=[0, 0, 100, 0],
        Function=exponential([0], [1], 2), Background=[0.25]))
    stitching = pdf.make_indirect(Dictionary(
        FunctionType=3, Domain=[0, 1], Bounds=[0.4], Encode=[0, 1, 0, 1],
        Functions=[exponential([1, 0, 0], [0, 1, 0], 1), exponential([0, 1, 0], [0, 0, 1], 1)]))
    stitched = pdf.make_indirect(Dictionary(
        ShadingType=2, ColorSpace=Name.DeviceRGB, Coords=[0, 0, 100, 0], Function=stitching))
    mesh = Stream(pdf, zlib.compress(records(MESH)))
    mesh.ShadingType = 4
    mesh.ColorSpace = Name.DeviceCMYK
    mesh.BitsPerFlag = 8
    mesh.BitsPerCoordinate = 8
    mesh.BitsPerComponent = 8
    mesh.Decode = [0, 100, 0, 100, 0, 1, 0, 1, 0, 1, 0, 1]
    mesh.Filter = Name.FlateDecode
    page = pdf.pages[0]
    page.Resources = Dictionary(Shading=Dictionary(AX=axial, ST=stitched, M4=pdf.make_indirect(mesh)))
    path = os.path.join(folder, "shadings.pdf")
    pdf.save(path)


if __name__ == "__main__":
    main(sys.argv[1])
