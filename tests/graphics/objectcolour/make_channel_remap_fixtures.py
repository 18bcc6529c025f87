#!/usr/bin/python3
"""Writes remap.pdf into the folder given: one 100 x 100 page over the DeviceN space CS of the
colorants Orange and Green (tint transform: cyan = Green, magenta = 0.5 Orange, yellow =
Orange, black 0), holding an axial shading AX (Orange 0 to 1, Green 0 to 0.6), a type 4 mesh
M4 of one triangle (8-bit values) and a 4 x 1 image Im of 8-bit samples, all drawn."""
import struct
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, Stream

folder = sys.argv[1]
pdf = pikepdf.new()
page = pdf.add_blank_page(page_size=(100, 100))
tint = Stream(pdf, b"{ exch dup 0.5 mul exch 0 }")
tint.FunctionType = 4
tint.Domain = [0, 1, 0, 1]
tint.Range = [0, 1, 0, 1, 0, 1, 0, 1]
space = pdf.make_indirect(Array([Name.DeviceN, Array([Name.Orange, Name.Green]), Name.DeviceCMYK,
                                 tint]))
axial = Dictionary(ShadingType=2, ColorSpace=space, Coords=[0, 0, 50, 0], Extend=[True, True],
                   Function=Dictionary(FunctionType=2, Domain=[0, 1], C0=[0, 0], C1=[1, 0.6],
                                       N=1))
mesh = Stream(pdf, b"".join(struct.pack(">BBBBB", 0, x, y, o, g)
                            for x, y, o, g in [(50, 0, 255, 0), (100, 0, 0, 204),
                                               (75, 50, 128, 128)]))
mesh.ShadingType = 4
mesh.ColorSpace = space
mesh.BitsPerCoordinate = 8
mesh.BitsPerComponent = 8
mesh.BitsPerFlag = 8
mesh.Decode = [0, 255, 0, 255, 0, 1, 0, 1]
image = Stream(pdf, bytes([0, 0, 255, 0, 0, 255, 128, 64]))
image.Type = Name.XObject
image.Subtype = Name.Image
image.Width = 4
image.Height = 1
image.ColorSpace = space
image.BitsPerComponent = 8
page.obj.Resources = Dictionary(Shading=Dictionary(AX=pdf.make_indirect(axial),
                                                   M4=pdf.make_indirect(mesh)),
                                XObject=Dictionary(Im=pdf.make_indirect(image)))
page.obj.Contents = Stream(pdf, b"q 0 50 50 50 re W n /AX sh Q /M4 sh "
                                b"q 100 0 0 40 0 55 cm /Im Do Q")
pdf.save(folder + "/remap.pdf")
