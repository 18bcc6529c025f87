#!/usr/bin/env python3
"""Writes the fixtures of the PDF/X-3 device-colour fix into the folder given: files with a PDF/X
output intent whose embedded profile is the Ghostscript CMYK, gray or RGB profile, or none.

cmyk.pdf (CMYK intent): page 0 a DeviceRGB fill; page 1 DeviceGray and DeviceCMYK fills; page 2
 paints form Fm1 that fills in DeviceRGB and DeviceCMYK; page 3 a DeviceRGB fill and a DefaultGray
 (CalGray) it already has, used by a DeviceGray fill.
gray.pdf (gray intent): page 0 paints form Fm1 as above.
rgb.pdf (RGB intent): page 0 a DeviceGray fill; page 1 a Separation with a DeviceCMYK alternate.
none.pdf: cmyk.pdf's pages without an output intent.
"""

import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

PROFILES = "/usr/share/color/icc/ghostscript/"


def intent(pdf, profile, n):
    with open(PROFILES + profile, "rb") as f:
        stream = pdf.make_stream(f.read())
    stream.N = n
    return Dictionary(Type=Name.OutputIntent, S=Name.GTS_PDFX,
                      OutputConditionIdentifier=pikepdf.String("Custom"),
                      DestOutputProfile=stream)


def form(pdf):
    xobject = pdf.make_stream(b"0 1 0 rg 0 0 50 50 re f 0 0 1 0 k 50 50 50 50 re f")
    xobject.Type = Name.XObject
    xobject.Subtype = Name.Form
    xobject.BBox = Array([0, 0, 200, 200])
    xobject.Resources = Dictionary()
    return pdf.make_indirect(xobject)


def page(pdf, text, resources=None):
    made = pikepdf.Page(Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 200, 200]),
                                   Resources=resources or Dictionary()))
    made.obj.Contents = pdf.make_stream(text)
    pdf.pages.append(made)


def cmyk_pages(pdf):
    page(pdf, b"0 1 0 rg 10 10 50 50 re f")
    page(pdf, b"0.5 g 10 10 50 50 re f 0 0 0 1 k 60 60 50 50 re f")
    page(pdf, b"/Fm1 Do", Dictionary(XObject=Dictionary(Fm1=form(pdf))))
    cal = Array([Name.CalGray, Dictionary(WhitePoint=Array([0.9505, 1, 1.089]))])
    page(pdf, b"0 1 0 rg 10 10 50 50 re f 0.5 g 60 60 50 50 re f",
         Dictionary(ColorSpace=Dictionary(DefaultGray=cal)))


def main(folder):
    cmyk = pikepdf.new()
    cmyk.Root.OutputIntents = Array([intent(cmyk, "default_cmyk.icc", 4)])
    cmyk_pages(cmyk)
    cmyk.save(folder + "/cmyk.pdf")

    gray = pikepdf.new()
    gray.Root.OutputIntents = Array([intent(gray, "default_gray.icc", 1)])
    page(gray, b"/Fm1 Do", Dictionary(XObject=Dictionary(Fm1=form(gray))))
    gray.save(folder + "/gray.pdf")

    rgb = pikepdf.new()
    rgb.Root.OutputIntents = Array([intent(rgb, "default_rgb.icc", 3)])
    page(rgb, b"0.5 g 10 10 50 50 re f")
    spot = Array([Name.Separation, Name("/Spot1"), Name.DeviceCMYK,
                  Dictionary(FunctionType=2, Domain=Array([0, 1]), C0=Array([0, 0, 0, 0]),
                             C1=Array([0, 0.5, 1, 0]), N=1)])
    page(rgb, b"/CS0 cs 1 scn 10 10 50 50 re f", Dictionary(ColorSpace=Dictionary(CS0=spot)))
    rgb.save(folder + "/rgb.pdf")

    none = pikepdf.new()
    cmyk_pages(none)
    none.save(folder + "/none.pdf")


if __name__ == "__main__":
    main(sys.argv[1])
