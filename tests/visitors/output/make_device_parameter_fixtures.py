#!/usr/bin/env python3
"""Writes the fixtures of the device-parameter and rendering-intent tests into a folder
(argument 1) with pikepdf, a writer other than ours.

intents.pdf, in content order: (0) a square without an intent; (1) a square under
"/Perceptual ri"; (2) text under an ExtGState with RI /Saturation; (3) an image XObject with
/Intent /RelativeColorimetric; (4) a square under "/perceptual ri" (not a standard name);
(5) an inline image under "/AbsoluteColorimetric ri".

transfers.pdf, page 1 draws a square under each ExtGState of its resources: TF (TR function and
TR2 /Default), TD (only TR2 /Default), TT (a TR2 function), TN (TR2 null), and fills one square
with a shading pattern whose ExtGState has TR /Identity. Typed ExtGState dictionaries with TR
are reachable only through a Properties entry's JT, a form's Parent and the P of a trap-network
appearance; one more (under the key Q of that appearance) is reachable. Page 2 paints a square
with BG, HT and UCR inside the group of a soft mask and a plain square under the mask.

smoothness.pdf, in content order, squares under an ExtGState with SM 0.5: two filled with the
shading pattern SP whose ExtGState has SM 0.02, one with SE whose ExtGState has SM 0.5, one with
SQ without an ExtGState; then a plain square without SM.

Usage: make_device_parameter_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]


def func():
    return Dictionary(FunctionType=2, Domain=Array([0, 1]), C0=Array([0]), C1=Array([1]), N=1)


def typed_state(**entries):
    return Dictionary(Type=Name.ExtGState, **entries)


font = Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Helvetica)

pdf = pikepdf.new()
image = pdf.make_stream(b"\x80", Type=Name.XObject, Subtype=Name.Image, Width=1, Height=1,
                        ColorSpace=Name.DeviceGray, BitsPerComponent=8,
                        Intent=Name.RelativeColorimetric)
page = pdf.add_blank_page(page_size=(600, 800))
page.obj.Resources = Dictionary(ExtGState=Dictionary(RS=Dictionary(RI=Name.Saturation)),
                                XObject=Dictionary(Im0=image), Font=Dictionary(F1=font))
page.obj.Contents = pdf.make_stream(
    b"q 10 700 40 40 re f Q\n"
    b"q /Perceptual ri 60 700 40 40 re f Q\n"
    b"q /RS gs BT /F1 12 Tf 110 700 Td (A) Tj ET Q\n"
    b"q 40 0 0 40 160 700 cm /Im0 Do Q\n"
    b"q /perceptual ri 210 700 40 40 re f Q\n"
    b"q /AbsoluteColorimetric ri 40 0 0 40 260 700 cm BI /W 1 /H 1 /CS /G /BPC 8 ID \x80 EI Q\n")
pdf.save(os.path.join(OUT, "intents.pdf"))

tr = pikepdf.new()
shading = Dictionary(ShadingType=2, ColorSpace=Name.DeviceGray, Coords=Array([0, 0, 100, 0]),
                     Function=func(), Extend=Array([True, True]))
form = tr.make_stream(b"0 0 5 5 re f\n", Type=Name.XObject, Subtype=Name.Form,
                      BBox=Array([0, 0, 5, 5]), Resources=Dictionary(),
                      Parent=typed_state(TR=Name.Identity))
appearance = tr.make_stream(b"0 0 5 5 re f\n", Type=Name.XObject, Subtype=Name.Form,
                            BBox=Array([0, 0, 5, 5]), Resources=Dictionary(),
                            P=typed_state(TR=Name.Identity), Q=typed_state(TR=Name.Identity))
page = tr.add_blank_page(page_size=(600, 800))
page.obj.Resources = Dictionary(
    ExtGState=Dictionary(
        TF=Dictionary(TR=func(), TR2=Name.Default), TD=Dictionary(TR2=Name.Default),
        TT=Dictionary(TR2=func()), TN=Dictionary(TR2=None)),
    Pattern=Dictionary(SP=tr.make_indirect(Dictionary(
        PatternType=2, Shading=shading, ExtGState=Dictionary(TR=Name.Identity)))),
    Properties=Dictionary(MC0=Dictionary(JT=typed_state(TR=Name.Identity))),
    XObject=Dictionary(Fm0=form))
page.obj.Contents = tr.make_stream(
    b"q /TF gs 10 700 40 40 re f Q\nq /TD gs 60 700 40 40 re f Q\n"
    b"q /TT gs 110 700 40 40 re f Q\nq /TN gs 160 700 40 40 re f Q\n"
    b"q /Pattern cs /SP scn 210 700 40 40 re f Q\n")
page.obj.Annots = Array([tr.make_indirect(Dictionary(
    Type=Name.Annot, Subtype=Name.TrapNet, Rect=Array([0, 0, 5, 5]),
    AP=Dictionary(N=appearance)))])

group = tr.make_stream(b"/D gs 1 g 0 0 600 800 re f\n", Type=Name.XObject, Subtype=Name.Form,
                       BBox=Array([0, 0, 600, 800]),
                       Group=Dictionary(S=Name.Transparency, CS=Name.DeviceGray),
                       Resources=Dictionary(ExtGState=Dictionary(D=Dictionary(
                           BG=func(), UCR=func(), HT=Dictionary(
                               HalftoneType=1, Frequency=60, Angle=45,
                               SpotFunction=Name.Round)))))
masked = tr.add_blank_page(page_size=(600, 800))
masked.obj.Resources = Dictionary(ExtGState=Dictionary(M=Dictionary(
    SMask=Dictionary(Type=Name.Mask, S=Name.Luminosity, G=group))))
masked.obj.Contents = tr.make_stream(b"q /M gs 10 700 40 40 re f Q\n")
tr.save(os.path.join(OUT, "transfers.pdf"))

sm = pikepdf.new()
sm_shading = Dictionary(ShadingType=2, ColorSpace=Name.DeviceGray, Coords=Array([0, 0, 100, 0]),
                        Function=func(), Extend=Array([True, True]))
page = sm.add_blank_page(page_size=(600, 800))
page.obj.Resources = Dictionary(
    ExtGState=Dictionary(S5=Dictionary(SM=0.5)),
    Pattern=Dictionary(
        SP=sm.make_indirect(Dictionary(PatternType=2, Shading=sm_shading,
                                       ExtGState=Dictionary(SM=0.02))),
        SE=sm.make_indirect(Dictionary(PatternType=2, Shading=sm_shading,
                                       ExtGState=Dictionary(SM=0.5))),
        SQ=sm.make_indirect(Dictionary(PatternType=2, Shading=sm_shading))))
page.obj.Contents = sm.make_stream(
    b"q /S5 gs /Pattern cs /SP scn 10 700 40 40 re f Q\n"
    b"q /S5 gs /Pattern cs /SP scn 60 700 40 40 re f Q\n"
    b"q /S5 gs /Pattern cs /SE scn 110 700 40 40 re f Q\n"
    b"q /S5 gs /Pattern cs /SQ scn 160 700 40 40 re f Q\n"
    b"q 210 700 40 40 re f Q\n")
sm.save(os.path.join(OUT, "smoothness.pdf"))
