#!/usr/bin/env python3
"""Writes the document of the colour-item profile run into a folder (argument 1) with pikepdf,
a writer other than ours.

colours.pdf: one page of filled squares: three in DeviceRGB, one in Lab, two in CalRGB and four
in DeviceCMYK, so that each count names one space.
convert.pdf: a page of four quadrants, DeviceRGB 1 0 0, Lab 50 20 -30, DeviceRGB 0.2 0.4 0.6 and
DeviceCMYK 0.1 0.2 0.3 0.4, for the ink coverage of the converted page.
spaces.pdf: one page of filled squares in DeviceRGB, CalRGB, CalGray, Lab, an ICCBased space of
the sRGB profile, a Separation over DeviceRGB, a Separation over DeviceGray and DeviceCMYK, for
the fixes that convert spaces and spot alternates.
untagged.pdf: one page of squares filled and stroked in DeviceGray, DeviceRGB and DeviceCMYK
and three 2 by 2 images in the same spaces, none tagged with an ICC profile.
impure.pdf: one page of filled squares in DeviceRGB, DeviceCMYK and DeviceGray at values inside,
outside and at the edges of the impure gray and impure black ranges (rich blacks among them),
one in an NChannel DeviceN space and one in a DeviceN space without attributes.

Usage: make_colour_run_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]

pdf = pikepdf.new()
lab = Array([Name.Lab, Dictionary(WhitePoint=Array([0.9642, 1, 0.8251]),
                                  Range=Array([-128, 127, -128, 127]))])
calrgb = Array([Name.CalRGB, Dictionary(WhitePoint=Array([0.9505, 1, 1.089]),
                                        Gamma=Array([2.2, 2.2, 2.2]))])
resources = Dictionary(ColorSpace=Dictionary(L0=lab, C0=calrgb))
content = b"""q 1 0 0 rg 10 10 50 50 re f Q
q 0 1 0 rg 70 10 50 50 re f Q
q /L0 cs 50 20 -30 sc 130 10 50 50 re f Q
q 0 0 1 rg 10 70 50 50 re f Q
q /C0 cs 0.2 0.4 0.6 sc 190 10 50 50 re f Q
q /C0 cs 0.6 0.4 0.2 sc 190 70 50 50 re f Q
q 0 0 0 1 k 250 10 50 50 re f 250 70 50 50 re f 250 130 50 50 re f 250 190 50 50 re f Q
"""
page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 600, 800]), Resources=resources,
                  Contents=pdf.make_stream(content))
pdf.pages.append(pikepdf.Page(page))
pdf.save(os.path.join(OUT, "colours.pdf"), compress_streams=False,
         object_stream_mode=pikepdf.ObjectStreamMode.disable)

pdf = pikepdf.new()
tint = pdf.make_stream(b"{dup dup 0}", FunctionType=4, Domain=Array([0, 1, 0, 1]),
                       Range=Array([0, 1, 0, 1, 0, 1]))
names = Array([Name("/Spot A"), Name("/Spot B")])
nchannel = Array([Name.DeviceN, names, Name.DeviceRGB, tint,
                  Dictionary(Subtype=Name.NChannel,
                             Colorants=Dictionary({"/Spot A": Array([Name.Separation,
                                                                    Name("/Spot A"),
                                                                    Name.DeviceRGB, tint])}))])
devicen = Array([Name.DeviceN, names, Name.DeviceRGB, tint])
resources = Dictionary(ColorSpace=Dictionary(N0=nchannel, D0=devicen))
squares = [b"0 0 0 rg", b"0.5 0.5 0.5 rg", b"1 1 1 rg", b"0.2 0.3 0.4 rg", b"0.1 0.1 0.105 rg",
           b"1 1 1 0 k", b"0.003 0.003 0.003 1 k", b"0.3 0.3 0.2 1 k", b"0.4 0.4 0.4 1 k",
           b"0 0 0 1 k", b"0.2 0.2 0.2 0 k", b"0.05 0.05 0.05 1 k", b"0.2 0.3 0.4 0 k",
           b"0.5 g", b"0 g", b"/N0 cs 0.5 0.5 sc", b"/D0 cs 0.5 0.5 sc"]
content = b""
for i, colour in enumerate(squares):
    content += b"q %s %d %d 30 30 re f Q\n" % (colour, 10 + 40 * (i % 10), 10 + 40 * (i // 10))
page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 600, 800]), Resources=resources,
                  Contents=pdf.make_stream(content))
pdf.pages.append(pikepdf.Page(page))
pdf.save(os.path.join(OUT, "impure.pdf"), compress_streams=False,
         object_stream_mode=pikepdf.ObjectStreamMode.disable)

pdf = pikepdf.new()
lab = Array([Name.Lab, Dictionary(WhitePoint=Array([0.9642, 1, 0.8251]),
                                  Range=Array([-128, 127, -128, 127]))])
content = (b"1 0 0 rg 0 0 100 100 re f /L0 cs 50 20 -30 sc 100 0 100 100 re f "
           b"0.2 0.4 0.6 rg 0 100 100 100 re f 0.1 0.2 0.3 0.4 k 100 100 100 100 re f\n")
page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 200, 200]),
                  Resources=Dictionary(ColorSpace=Dictionary(L0=lab)),
                  Contents=pdf.make_stream(content))
pdf.pages.append(pikepdf.Page(page))
pdf.save(os.path.join(OUT, "convert.pdf"), compress_streams=False,
         object_stream_mode=pikepdf.ObjectStreamMode.disable)

pdf = pikepdf.new()
with open("/usr/share/color/icc/sRGB.icc", "rb") as icc:
    srgb = pdf.make_stream(icc.read(), N=3, Alternate=Name.DeviceRGB)
spot_rgb = pdf.make_stream(b"{1 exch sub 1 exch dup}", FunctionType=4,
                           Domain=Array([0, 1]), Range=Array([0, 1, 0, 1, 0, 1]))
spot_gray = pdf.make_stream(b"{1 exch sub}", FunctionType=4, Domain=Array([0, 1]),
                            Range=Array([0, 1]))
resources = Dictionary(ColorSpace=Dictionary(
    C0=calrgb,
    G0=Array([Name.CalGray, Dictionary(WhitePoint=Array([0.9505, 1, 1.089]), Gamma=2.2)]),
    L0=lab,
    I0=Array([Name.ICCBased, srgb]),
    S0=Array([Name.Separation, Name("/Spot Red"), Name.DeviceRGB, spot_rgb]),
    S1=Array([Name.Separation, Name("/Spot Gray"), Name.DeviceGray, spot_gray])))
squares = [b"1 0 0 rg", b"/C0 cs 0.2 0.4 0.6 sc", b"/G0 cs 0.5 sc", b"/L0 cs 50 20 -30 sc",
           b"/I0 cs 0 0 1 sc", b"/S0 cs 0.8 sc", b"/S1 cs 0.6 sc", b"0.1 0.2 0.3 0.4 k"]
content = b""
for i, colour in enumerate(squares):
    content += b"q %s %d 10 30 30 re f Q\n" % (colour, 10 + 40 * i)
page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 400, 100]), Resources=resources,
                  Contents=pdf.make_stream(content))
pdf.pages.append(pikepdf.Page(page))
pdf.save(os.path.join(OUT, "spaces.pdf"), compress_streams=False,
         object_stream_mode=pikepdf.ObjectStreamMode.disable)

pdf = pikepdf.new()
images = Dictionary()
for name, space, samples in (("/Im0", Name.DeviceGray, bytes([0, 80, 160, 240])),
                             ("/Im1", Name.DeviceRGB, bytes([255, 0, 0, 0, 255, 0] * 2)),
                             ("/Im2", Name.DeviceCMYK, bytes([0, 0, 0, 255, 255, 0, 0, 0] * 2))):
    images[name] = pdf.make_stream(samples, Type=Name.XObject, Subtype=Name.Image, Width=2,
                                   Height=2, ColorSpace=space, BitsPerComponent=8)
content = (b"q 0.5 g 10 10 30 30 re f Q q 1 0 0 rg 50 10 30 30 re f Q "
           b"q 0.1 0.2 0.3 0.4 k 90 10 30 30 re f Q q 0 0 1 RG 4 w 130 10 30 30 re S Q\n"
           b"q 30 0 0 30 10 50 cm /Im0 Do Q q 30 0 0 30 50 50 cm /Im1 Do Q "
           b"q 30 0 0 30 90 50 cm /Im2 Do Q\n")
page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 200, 100]),
                  Resources=Dictionary(XObject=images), Contents=pdf.make_stream(content))
pdf.pages.append(pikepdf.Page(page))
pdf.save(os.path.join(OUT, "untagged.pdf"), compress_streams=False,
         object_stream_mode=pikepdf.ObjectStreamMode.disable)
