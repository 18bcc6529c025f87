#!/usr/bin/python3
"""Writes opi.pdf into the folder given: one page whose 1x1 image XObjects each carry an OPI
dictionary (a full 1.3 dictionary, only 2.0, both, Scitex APR comments, an Inks array, file
specifications with platform keys, wrongly typed entries, two images sharing one indirect 1.3
dictionary), written by pikepdf and checked with qpdf --check."""
import os
import subprocess
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, String

folder = sys.argv[1]
pdf = pikepdf.new()
page = pdf.add_blank_page(page_size=(100, 100))


def v13(**entries):
    return Dictionary(Type=Name.OPI, Version=1.3, **entries)


def v20(**entries):
    return Dictionary(Type=Name.OPI, Version=2.0, **entries)


full13 = v13(F=String("hires13.tif"), CropRect=Array([1, 2, 301, 402]),
             Position=Array([0, 0, 0, 100, 100, 100, 100, 0]), Size=Array([640, 480]),
             Color=Array([0.1, 0.2, 0.3, 0.4, String("Brand Blue")]), ColorType=Name.Spot,
             Comments=String("scanned"), CropFixed=Array([0.5, 1.5, 2.5, 3.5]),
             ImageType=Array([4, 8]), Overprint=True, Resolution=Array([300, 600]), Tint=0.75,
             Transparency=False)
full20 = v20(F=String("hires20.tif"), Size=Array([12.5, 7.25]), CropRect=Array([0, 0, 10, 20]),
             IncludedImageDimensions=Array([320, 240]), IncludedImageQuality=2,
             Inks=Name.full_color, MainImage=String("main.tif"), Overprint=True)
shared = pdf.make_indirect(v13(F=String("shared.tif")))

opis = {
    "Full13": Dictionary({"/1.3": full13}),
    "Only20": Dictionary({"/2.0": full20}),
    "Both": Dictionary({"/1.3": v13(F=String("a.tif")), "/2.0": v20(F=String("b.tif"))}),
    "Apr": Dictionary({"/1.3": v13(Comments=String("Job 12 / ScitexAPR placeholder"))}),
    "InkArray": Dictionary({"/2.0": v20(Inks=Array([Name.monochrome, String("Black"), 1.0]))}),
    "Registration": Dictionary({"/2.0": v20(Inks=Name.registration)}),
    "PlatformKeys": Dictionary({"/1.3": v13(F=Dictionary(Type=Name.Filespec,
                                                          DOS=String("C:\\HIRES.TIF"),
                                                          Unix=String("/srv/hires.tif")))}),
    "MacOnly": Dictionary({"/2.0": v20(F=Dictionary(Mac=String("Disk:hires"), DOS=Name.x))}),
    "WrongTypes": Dictionary({"/1.3": v13(F=Name.x, CropRect=String("1 2 3 4"),
                                          Size=Array([String("a"), 7]),
                                          Color=Array([0.5, Name.c]), ColorType=Name.Other,
                                          Tint=Name.t, Comments=Array([]), Overprint=1,
                                          Transparency=1, Resolution=Array([String("r"), 5]),
                                          ImageType=Array([3e10, 8])),
                              "/2.0": Array([1])}),
    "SharedA": Dictionary({"/1.3": shared}),
    "SharedB": Dictionary({"/1.3": shared}),
}

xobjects = Dictionary()
for name, opi in opis.items():
    image = pikepdf.Stream(pdf, b"\x80")
    image.Type = Name.XObject
    image.Subtype = Name.Image
    image.Width = 1
    image.Height = 1
    image.ColorSpace = Name.DeviceGray
    image.BitsPerComponent = 8
    image.OPI = opi
    xobjects[Name("/" + name)] = image
page.obj.Resources = Dictionary(XObject=xobjects)
page.obj.Contents = pdf.make_stream(
    b"".join(b"q 10 0 0 10 0 0 cm /%s Do Q\n" % n.encode() for n in opis))
path = os.path.join(folder, "opi.pdf")
pdf.save(path)
subprocess.run(["qpdf", "--check", path], check=True, stdout=subprocess.DEVNULL)
