#!/usr/bin/python3
"""Writes parser-resources.pdf into the folder given, written by pikepdf: three pages whose
contents the tests replace.

Page 1: resources GS1 (ExtGState: LW 7, CA 0.5, OP true), GSBad (ExtGState whose LW is a name),
CS1 (ICCBased, N 3), Sep (Separation Spot over DeviceCMYK), F1 (Type 1 Helvetica), Im1 (a 1 x 1
DeviceRGB image) and a DefaultRGB that is DeviceRGB itself.
Page 2: a DefaultRGB that is ICCBased (N 3), a DefaultGray that is DeviceGray and a DefaultCMYK
that is DeviceCMYK.
Page 3: two Square annotations; the first has an appearance stream with Matrix [2 0 0 2 10 20]
and its own resources (GSA: LW 3), the second one without resources or Matrix. The page has GS1.
"""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

folder = sys.argv[1]
pdf = pikepdf.new()

# A profile header is all the reader looks at: /N tells the component count.
profile = pikepdf.Stream(pdf, b"\0" * 128)
profile.N = 3
profile.Alternate = Name.DeviceRGB
icc = pdf.make_indirect(Array([Name.ICCBased, profile]))

tint = pikepdf.Stream(pdf, b"{ dup dup dup }")
tint.FunctionType = 4
tint.Domain = Array([0, 1])
tint.Range = Array([0, 1, 0, 1, 0, 1, 0, 1])

image = pikepdf.Stream(pdf, b"\xff\x00\x00")
image.Type = Name.XObject
image.Subtype = Name.Image
image.Width = 1
image.Height = 1
image.ColorSpace = Name.DeviceRGB
image.BitsPerComponent = 8

font = Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Helvetica)

page1 = pdf.add_blank_page(page_size=(200, 200))
page1.Resources = Dictionary(
    ExtGState=Dictionary(
        GS1=Dictionary(Type=Name.ExtGState, LW=7, CA=0.5, OP=True),
        GSBad=Dictionary(Type=Name.ExtGState, LW=Name.Wide),
    ),
    ColorSpace=Dictionary(
        CS1=icc,
        Sep=Array([Name.Separation, Name.Spot, Name.DeviceCMYK, tint]),
        DefaultRGB=Name.DeviceRGB,
    ),
    Font=Dictionary(F1=font),
    XObject=Dictionary(Im1=image),
)

page2 = pdf.add_blank_page(page_size=(200, 200))
page2.Resources = Dictionary(ColorSpace=Dictionary(
    DefaultRGB=icc, DefaultGray=Name.DeviceGray, DefaultCMYK=Name.DeviceCMYK))

page3 = pdf.add_blank_page(page_size=(200, 200))
page3.Resources = Dictionary(
    ExtGState=Dictionary(GS1=Dictionary(Type=Name.ExtGState, LW=7)))
own = pikepdf.Stream(pdf, b"/GSA gs 0 0 m 10 10 l S")
own.Type = Name.XObject
own.Subtype = Name.Form
own.BBox = Array([0, 0, 50, 50])
own.Matrix = Array([2, 0, 0, 2, 10, 20])
own.Resources = Dictionary(ExtGState=Dictionary(GSA=Dictionary(Type=Name.ExtGState, LW=3)))
bare = pikepdf.Stream(pdf, b"/GS1 gs 0 0 m 10 10 l S")
bare.Type = Name.XObject
bare.Subtype = Name.Form
bare.BBox = Array([0, 0, 50, 50])
annots = Array()
for stream, rect in ((own, [100, 50, 150, 100]), (bare, [5, 6, 55, 56])):
    annots.append(pdf.make_indirect(Dictionary(
        Type=Name.Annot, Subtype=Name.Square, Rect=Array(rect),
        AP=Dictionary(N=stream))))
page3.Annots = annots

pdf.save(folder + "/parser-resources.pdf")
