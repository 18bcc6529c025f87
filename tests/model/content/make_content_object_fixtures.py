#!/usr/bin/python3
"""Writes object-resources.pdf into the folder given, written by pikepdf: one page whose content
the tests replace, with the resources the object operators name.

XObject: Im (2x2 DeviceGray image), Mask (2x2 stencil mask), Fm (form), Grp (transparency group
form), PSx (PostScript XObject), Odd (an XObject of an unknown subtype).
Shading: Sh (axial, DeviceRGB). Properties: MC0 (<< /Marked 1 >>).
Font: F1 (Type 1 Helvetica, every code 500 units wide).
"""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

folder = sys.argv[1]
pdf = pikepdf.new()


def xobject(data, **entries):
    stream = pikepdf.Stream(pdf, data)
    stream.Type = Name.XObject
    for key, value in entries.items():
        stream[Name("/" + key)] = value
    return pdf.make_indirect(stream)


image = xobject(b"\x00\x40\x80\xff", Subtype=Name.Image, Width=2, Height=2,
                ColorSpace=Name.DeviceGray, BitsPerComponent=8)
mask = xobject(b"\x80\x40", Subtype=Name.Image, Width=2, Height=2, ImageMask=True,
               BitsPerComponent=1)
form = xobject(b"0 0 m 10 10 l S", Subtype=Name.Form, BBox=Array([0, 0, 10, 10]))
group = xobject(b"0 0 10 10 re f", Subtype=Name.Form, BBox=Array([0, 0, 10, 10]),
                Group=Dictionary(S=Name.Transparency))
ps = xobject(b"% nothing", Subtype=Name.PS)
odd = xobject(b"", Subtype=Name.Unheard)

shading = Dictionary(ShadingType=2, ColorSpace=Name.DeviceRGB, Coords=Array([0, 0, 100, 0]),
                     Function=Dictionary(FunctionType=2, Domain=Array([0, 1]),
                                         C0=Array([1, 0, 0]), C1=Array([0, 0, 1]), N=1))

font = Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Helvetica, FirstChar=32,
                  LastChar=126, Widths=Array([500] * 95))

page = pdf.add_blank_page(page_size=(200, 200))
page.Resources = Dictionary(
    XObject=Dictionary(Im=image, Mask=mask, Fm=form, Grp=group, PSx=ps, Odd=odd),
    Shading=Dictionary(Sh=shading),
    Properties=Dictionary(MC0=pdf.make_indirect(Dictionary(Marked=1))),
    Font=Dictionary(F1=font),
)

pdf.save(folder + "/object-resources.pdf")
