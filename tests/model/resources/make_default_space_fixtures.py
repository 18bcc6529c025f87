#!/usr/bin/python3
"""Writes defaults.pdf into the folder given, written by pikepdf: one page whose resources carry
DefaultRGB (CalRGB), DefaultCMYK (ICCBased, four components), DefaultGray (CalGray), a
three-component space under CMYK3, a Separation over DeviceCMYK and one over the default CMYK,
an Indexed image over DeviceRGB, an image in the default RGB space, a DeviceRGB axial shading
and a coloured tiling pattern; the page is a transparency group in DeviceRGB."""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

folder = sys.argv[1]
repo = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
pdf = pikepdf.new()
page = pdf.add_blank_page(page_size=(100, 100))

white = Array([0.9505, 1, 1.089])
default_rgb = Array([Name.CalRGB, Dictionary(WhitePoint=white, Gamma=Array([1.8, 1.8, 1.8]))])
with open(os.path.join(repo, "Resources/ICC/WAN-IFRA/ISOcoated_v2_eci.icc"), "rb") as f:
    profile = pdf.make_stream(f.read())
profile.N = 4
default_cmyk = Array([Name.ICCBased, profile])
default_gray = Array([Name.CalGray, Dictionary(WhitePoint=white, Gamma=2.2)])
tint = Dictionary(FunctionType=2, Domain=Array([0, 1]), C0=Array([0, 0, 0, 0]),
                  C1=Array([0, 0.2, 0.8, 0.1]), N=1)
separation = Array([Name.Separation, Name.Gold, Name.DeviceCMYK, tint])
separation_on_default = Array([Name.Separation, Name.Silver, default_cmyk, tint])

indexed = pdf.make_stream(bytes([0, 1]), Type=Name.XObject, Subtype=Name.Image, Width=2, Height=1,
                          BitsPerComponent=8,
                          ColorSpace=Array([Name.Indexed, Name.DeviceRGB, 1,
                                            pikepdf.String(bytes([255, 0, 0, 0, 0, 255]))]))
calibrated = pdf.make_stream(bytes(range(12)), Type=Name.XObject, Subtype=Name.Image, Width=2,
                             Height=2, BitsPerComponent=8, ColorSpace=default_rgb)
shading = Dictionary(ShadingType=2, ColorSpace=Name.DeviceRGB, Coords=Array([0, 0, 100, 0]),
                     Function=Dictionary(FunctionType=2, Domain=Array([0, 1]),
                                         C0=Array([1, 0, 0]), C1=Array([0, 0, 1]), N=1))
pattern = pdf.make_stream(b"0 0 1 rg 0 0 5 5 re f", Type=Name.Pattern, PatternType=1,
                          PaintType=1, TilingType=1, BBox=Array([0, 0, 10, 10]), XStep=10,
                          YStep=10, Resources=Dictionary())

page.Resources = Dictionary(
    ColorSpace=Dictionary(DefaultRGB=default_rgb, DefaultCMYK=default_cmyk,
                          DefaultGray=default_gray,
                          CMYK3=Array([Name.CalRGB, Dictionary(WhitePoint=white)]),
                          Sep0=separation, Sep1=separation_on_default),
    XObject=Dictionary(Im0=indexed, Im1=calibrated),
    Shading=Dictionary(Sh0=shading),
    Pattern=Dictionary(P0=pattern))
page.Group = Dictionary(Type=Name.Group, S=Name.Transparency, CS=Name.DeviceRGB)
pdf.save(os.path.join(folder, "defaults.pdf"))
