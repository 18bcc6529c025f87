#!/usr/bin/env python3
"""Writes the fixtures of the transfer-function application and overprint tests into a folder
(argument 1) with pikepdf, a writer other than ours. Every page is 100 by 100 points.

transfers.pdf, one painted object per page, each under the graphics state /T:
  0  a square filled in DeviceCMYK 0.2 0.4 0.6 0.1, TR f(x) = x^2; its stroke colour is
     DeviceCMYK 0 1 0 0 but the square is not stroked
  1  a square filled in DeviceRGB 0.3 0.5 0.7 with four TRs x^2, x^0.5, x^3, x
  2  a square filled in Separation Spot1 (DeviceCMYK alternate 0 0.8 0.4 0) at 0.6, TR x^2
  3  a square filled in DeviceN [Cyan Spot1] at 0.3 0.6, TR x^2
  4  a square filled in DeviceCMYK 0.5 0 0 0, TR /Identity (a name only)
  5  an axial DeviceCMYK shading painted with sh, TR x^2
  6  a square filled in DeviceGray 0.6, TR x^2
  7  a 2 by 1 DeviceCMYK image of 0.2 0.4 0.6 0 and 0.8 0 0 0.2, TR x^2
  8  a square filled in Separation Cyan at 0.5, TR x^2
  9  a square filled in Lab 50 20 -30, TR x^2
 10  a stencil mask (2 by 2) filled in DeviceCMYK 0.2 0.4 0.6 0.1, TR x^2
 11  a square filled in DeviceCMYK 0.2 0.4 0.6 0.1 and stroked (width 10) in DeviceCMYK
     0.1 0 0.3 0.5, TR x^2
 12  text in Helvetica filled in DeviceCMYK 0.2 0.4 0.6 0.1, TR x^2
 13  a 2 by 1 DeviceN [Cyan Magenta] image of 0.2 0.4 and 0.8 0, TR x^2
 14  a 2 by 1 Indexed image over DeviceCMYK, palette 0.2 0.4 0.6 0 and 0.8 0 0 0.2, TR x^2
 15  a square filled in DeviceCMYK 0.2 0.4 0.6 0.1, TR a sampled function (five 8-bit samples of
     x^3 at 0, 0.25, 0.5, 0.75 and 1)

overprint.pdf, one painted object per page; op is the fill overprint, OP the stroke overprint:
  0  a square filled and stroked, op true, OP false
  1  a square filled only, op true
  2  a square stroked only, OP true, op false
  3  a square filled and stroked, op true, OP true
  4  a square filled and stroked, no overprint
  5  a DeviceCMYK image, op true
  6  an axial shading painted with sh, op false, OP true
  7  text in Helvetica, filled and stroked (Tr 2), op false, OP true

separations.pdf: every page is first covered in DeviceCMYK 0.5 0 0 0 without overprint, then
paints one object over its middle (20 20 60 60), set to overprint (op and OP true, OPM 0) unless
said otherwise:
  0  a square filled in DeviceGray 0.4
  1  a square filled in DeviceRGB 0.5 0.5 0.5
  2  a square filled in DeviceRGB 0.5 0.4 0.5
  3  a square filled in DeviceCMYK 0 0.6 0 0
  4  a square filled in DeviceCMYK 0 0.6 0 0 under OPM 1
  5  a square filled in DeviceN [Cyan Spot1] at 0 1, and a small one (5 5 10 10) in the same
     colour
  6  a square filled in DeviceN [Cyan Spot1] at 0.2 1
  7  a square filled in DeviceGray 0.4 without overprint
  8  a square filled in DeviceGray 0.4 and stroked (width 6) in DeviceCMYK 0 0 0.8 0
  9  a 2 by 1 DeviceGray image of the levels 0.4 and 0.8
 10  an axial DeviceGray shading from 0.2 to 0.9, painted with sh
 11  a square stroked in DeviceGray 0.4 and filled in DeviceGray 0.6, only the stroke set to
     overprint (OP true, op false)
 12  text in Helvetica filled in DeviceGray 0.4 near the top of the page, away from the square
 13  a stencil mask (2 by 2, every sample painting) filled in DeviceGray 0.4
 14  a stencil mask (2 by 2, every sample painting) filled in DeviceCMYK 0 0.6 0 0
 15  a 2 by 1 Indexed image over DeviceCMYK, palette 0 0.6 0 0 and 0 0 0.8 0, indices 0 and 1
 16  an axial DeviceCMYK shading from 0 1 0 0 to 0 0.2 0 0.6, painted with sh

Usage: make_transfer_overprint_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]


def power(n):
    return Dictionary(FunctionType=2, Domain=Array([0, 1]), C0=Array([0]), C1=Array([1]), N=n)


def helvetica():
    return Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Helvetica,
                      Encoding=Name.WinAnsiEncoding)


def page(pdf, content, **resources):
    new = pdf.add_blank_page(page_size=(100, 100))
    new.obj.Resources = Dictionary(**resources)
    new.obj.Contents = pdf.make_stream(content)


def separation(name, cmyk):
    return Array([Name.Separation, Name("/" + name), Name.DeviceCMYK,
                  Dictionary(FunctionType=2, Domain=Array([0, 1]), C0=Array([0, 0, 0, 0]),
                             C1=Array(cmyk), N=1)])


def shading():
    return Dictionary(ShadingType=2, ColorSpace=Name.DeviceCMYK, Coords=Array([20, 0, 80, 0]),
                      Function=Dictionary(FunctionType=2, Domain=Array([0, 1]),
                                          C0=Array([0, 1, 0, 0]), C1=Array([0, 0.2, 0, 0.6]),
                                          N=1))


def transfers():
    pdf = pikepdf.new()
    square = b"20 20 60 60 re f\n"
    tr = Dictionary(T=Dictionary(Type=Name.ExtGState, TR=power(2)))
    page(pdf, b"/T gs 0 1 0 0 K 0.2 0.4 0.6 0.1 k " + square, ExtGState=tr)
    four = Dictionary(T=Dictionary(Type=Name.ExtGState,
                                   TR=Array([power(2), power(0.5), power(3), power(1)])))
    page(pdf, b"/T gs 0.3 0.5 0.7 rg " + square, ExtGState=four)
    page(pdf, b"/T gs /S cs 0.6 scn " + square, ExtGState=tr,
         ColorSpace=Dictionary(S=separation("Spot1", [0, 0.8, 0.4, 0])))
    tint = pdf.make_stream(b"{ 0 exch 0 0 }", FunctionType=4, Domain=Array([0, 1, 0, 1]),
                           Range=Array([0, 1] * 4))
    devicen = Array([Name.DeviceN, Array([Name.Cyan, Name("/Spot1")]), Name.DeviceCMYK, tint])
    page(pdf, b"/T gs /S cs 0.3 0.6 scn " + square, ExtGState=tr,
         ColorSpace=Dictionary(S=devicen))
    identity = Dictionary(T=Dictionary(Type=Name.ExtGState, TR=Name.Identity))
    page(pdf, b"/T gs 0.5 0 0 0 k " + square, ExtGState=identity)
    page(pdf, b"/T gs q 20 20 60 60 re W n /Sh sh Q\n", ExtGState=tr,
         Shading=Dictionary(Sh=shading()))
    page(pdf, b"/T gs 0.6 g " + square, ExtGState=tr)
    image = pdf.make_stream(bytes([51, 102, 153, 0, 204, 0, 0, 51]), Type=Name.XObject,
                            Subtype=Name.Image, Width=2, Height=1, ColorSpace=Name.DeviceCMYK,
                            BitsPerComponent=8)
    page(pdf, b"/T gs q 60 0 0 60 20 20 cm /Im Do Q\n", ExtGState=tr,
         XObject=Dictionary(Im=image))
    page(pdf, b"/T gs /S cs 0.5 scn " + square, ExtGState=tr,
         ColorSpace=Dictionary(S=separation("Cyan", [1, 0, 0, 0])))
    lab = Array([Name.Lab, Dictionary(WhitePoint=Array([0.9642, 1, 0.8251]),
                                      Range=Array([-128, 127, -128, 127]))])
    page(pdf, b"/T gs /L cs 50 20 -30 scn " + square, ExtGState=tr,
         ColorSpace=Dictionary(L=lab))
    mask = pdf.make_stream(bytes([0x40, 0x80]), Type=Name.XObject, Subtype=Name.Image, Width=2,
                           Height=2, ImageMask=True, BitsPerComponent=1)
    page(pdf, b"/T gs 0.2 0.4 0.6 0.1 k q 60 0 0 60 20 20 cm /M Do Q\n", ExtGState=tr,
         XObject=Dictionary(M=mask))
    page(pdf, b"/T gs 10 w 0.1 0 0.3 0.5 K 0.2 0.4 0.6 0.1 k 20 20 60 60 re B\n", ExtGState=tr)
    page(pdf, b"/T gs 0.2 0.4 0.6 0.1 k BT /F1 40 Tf 10 40 Td (Hi) Tj ET\n", ExtGState=tr,
         Font=Dictionary(F1=helvetica()))
    cm = pdf.make_stream(b"{ 0 0 }", FunctionType=4, Domain=Array([0, 1, 0, 1]),
                         Range=Array([0, 1] * 4))
    image = pdf.make_stream(bytes([51, 102, 204, 0]), Type=Name.XObject, Subtype=Name.Image,
                            Width=2, Height=1, BitsPerComponent=8,
                            ColorSpace=Array([Name.DeviceN, Array([Name.Cyan, Name.Magenta]),
                                              Name.DeviceCMYK, cm]))
    page(pdf, b"/T gs q 60 0 0 60 20 20 cm /Im Do Q\n", ExtGState=tr,
         XObject=Dictionary(Im=image))
    palette = pikepdf.String(bytes([51, 102, 153, 0, 204, 0, 0, 51]))
    image = pdf.make_stream(bytes([0, 1]), Type=Name.XObject, Subtype=Name.Image, Width=2,
                            Height=1, BitsPerComponent=8,
                            ColorSpace=Array([Name.Indexed, Name.DeviceCMYK, 1, palette]))
    page(pdf, b"/T gs q 60 0 0 60 20 20 cm /Im Do Q\n", ExtGState=tr,
         XObject=Dictionary(Im=image))
    sampled = pdf.make_stream(bytes([0, 4, 32, 108, 255]), FunctionType=0, Domain=Array([0, 1]),
                              Range=Array([0, 1]), Size=Array([5]), BitsPerSample=8)
    page(pdf, b"/T gs 0.2 0.4 0.6 0.1 k " + square,
         ExtGState=Dictionary(T=Dictionary(Type=Name.ExtGState, TR=sampled)))
    pdf.save(os.path.join(OUT, "transfers.pdf"))


def state(**flags):
    return Dictionary(O=Dictionary(Type=Name.ExtGState, **flags))


def overprint():
    pdf = pikepdf.new()
    paint = b"/O gs 0 0 1 0 k 1 0 0 0 K 6 w 20 20 60 60 re "
    page(pdf, paint + b"B\n", ExtGState=state(op=True, OP=False))
    page(pdf, paint + b"f\n", ExtGState=state(op=True, OP=False))
    page(pdf, paint + b"S\n", ExtGState=state(op=False, OP=True))
    page(pdf, paint + b"B\n", ExtGState=state(op=True, OP=True))
    page(pdf, paint + b"B\n", ExtGState=state(op=False, OP=False))
    image = pdf.make_stream(bytes([255, 0, 0, 0, 0, 0, 255, 0]), Type=Name.XObject,
                            Subtype=Name.Image, Width=2, Height=1, ColorSpace=Name.DeviceCMYK,
                            BitsPerComponent=8)
    page(pdf, b"/O gs q 60 0 0 60 20 20 cm /Im Do Q\n", ExtGState=state(op=True, OP=False),
         XObject=Dictionary(Im=image))
    page(pdf, b"/O gs q 20 20 60 60 re W n /Sh sh Q\n", ExtGState=state(op=False, OP=True),
         Shading=Dictionary(Sh=shading()))
    page(pdf, b"/O gs 0 0 1 0 k 1 0 0 0 K BT /F1 30 Tf 2 Tr 10 40 Td (Hi) Tj ET\n",
         ExtGState=state(op=False, OP=True), Font=Dictionary(F1=helvetica()))
    pdf.save(os.path.join(OUT, "overprint.pdf"))


def separations():
    pdf = pikepdf.new()
    ground = b"0.5 0 0 0 k 0 0 100 100 re f\n"
    on = Dictionary(O=Dictionary(Type=Name.ExtGState, op=True, OP=True, OPM=0))
    square = b"/O gs 20 20 60 60 re f\n"
    tint = pdf.make_stream(b"{ exch pop 0 exch 0 0 }", FunctionType=4,
                           Domain=Array([0, 1, 0, 1]), Range=Array([0, 1] * 4))
    devicen = Array([Name.DeviceN, Array([Name.Cyan, Name("/Spot1")]), Name.DeviceCMYK, tint])
    page(pdf, ground + b"0.4 g " + square, ExtGState=on)
    page(pdf, ground + b"0.5 0.5 0.5 rg " + square, ExtGState=on)
    page(pdf, ground + b"0.5 0.4 0.5 rg " + square, ExtGState=on)
    page(pdf, ground + b"0 0.6 0 0 k " + square, ExtGState=on)
    opm = Dictionary(O=Dictionary(Type=Name.ExtGState, op=True, OP=True, OPM=1))
    page(pdf, ground + b"0 0.6 0 0 k " + square, ExtGState=opm)
    page(pdf, ground + b"/N cs 0 1 scn " + square + b"5 5 10 10 re f\n", ExtGState=on,
         ColorSpace=Dictionary(N=devicen))
    page(pdf, ground + b"/N cs 0.2 1 scn " + square, ExtGState=on,
         ColorSpace=Dictionary(N=devicen))
    page(pdf, ground + b"0.4 g 20 20 60 60 re f\n")
    page(pdf, ground + b"/O gs 0.4 g 0 0 0.8 0 K 6 w 20 20 60 60 re B\n", ExtGState=on)
    image = pdf.make_stream(bytes([102, 204]), Type=Name.XObject, Subtype=Name.Image, Width=2,
                            Height=1, ColorSpace=Name.DeviceGray, BitsPerComponent=8)
    page(pdf, ground + b"/O gs q 60 0 0 60 20 20 cm /Im Do Q\n", ExtGState=on,
         XObject=Dictionary(Im=image))
    gray = Dictionary(ShadingType=2, ColorSpace=Name.DeviceGray, Coords=Array([20, 0, 80, 0]),
                      Function=Dictionary(FunctionType=2, Domain=Array([0, 1]), C0=Array([0.2]),
                                          C1=Array([0.9]), N=1))
    page(pdf, ground + b"/O gs q 20 20 60 60 re W n /Sh sh Q\n", ExtGState=on,
         Shading=Dictionary(Sh=gray))
    stroke = Dictionary(O=Dictionary(Type=Name.ExtGState, op=False, OP=True, OPM=0))
    page(pdf, ground + b"/O gs 0.4 G 0.6 g 6 w 20 20 60 60 re B\n", ExtGState=stroke)
    page(pdf, ground + b"/O gs 0.4 g BT /F1 12 Tf 10 85 Td (Hi) Tj ET\n", ExtGState=on,
         Font=Dictionary(F1=helvetica()))
    for colour in (b"0.4 g", b"0 0.6 0 0 k"):
        mask = pdf.make_stream(bytes([0, 0]), Type=Name.XObject, Subtype=Name.Image, Width=2,
                               Height=2, ImageMask=True, BitsPerComponent=1)
        page(pdf, ground + b"/O gs " + colour + b" q 60 0 0 60 20 20 cm /M Do Q\n",
             ExtGState=on, XObject=Dictionary(M=mask))
    indexed = pdf.make_stream(bytes([0, 1]), Type=Name.XObject, Subtype=Name.Image, Width=2,
                              Height=1, BitsPerComponent=8,
                              ColorSpace=Array([Name.Indexed, Name.DeviceCMYK, 1,
                                                pikepdf.String(bytes([0, 153, 0, 0,
                                                                      0, 0, 204, 0]))]))
    page(pdf, ground + b"/O gs q 60 0 0 60 20 20 cm /Im Do Q\n", ExtGState=on,
         XObject=Dictionary(Im=indexed))
    page(pdf, ground + b"/O gs q 20 20 60 60 re W n /Sh sh Q\n", ExtGState=on,
         Shading=Dictionary(Sh=shading()))
    pdf.save(os.path.join(OUT, "separations.pdf"))


transfers()
overprint()
separations()
