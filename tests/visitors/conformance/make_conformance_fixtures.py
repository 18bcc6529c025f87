#!/usr/bin/env python3
"""Writes the fixtures of the conformance visitor tests into a folder (argument 1) with pikepdf,
a writer other than ours. Every page holds one case, so that a count per page tells which
objects a visitor reported or changed.

halftones.pdf, one square per page unless said otherwise, under a graphics state with:
  0 nothing; 1 HT type 1; 2 (text) HT type 5 with type 1 components for Cyan, Magenta, Yellow,
  Black and Default; 3 (inline image) HT type 6; 4 HT type 10; 5 HT type 16; 6 HT /Default;
  7 HT type 1 with a HalftoneName; 8 HT type 5 with a spot component without TransferFunction;
  9 HT type 5 with a spot component with a TransferFunction; 10 (image XObject) HT type 1;
  11 HTP [1 2]; 12 HTO [10 20]; 13 a form XObject holding a square under HTO [5 5];
  14 a square under a soft mask whose group paints under HT type 6 and HTP [3 3], then a
  plain square; 15 a plain square, with an ExtGState holding HTP listed but not used;
  16 a square with HTP [4 4] and HTO [30 40] (the origin measured in the page's space).
transfer.pdf: 0 nothing; 1 TR function; 2 (text) TR /Identity; 3 (inline image) TR2 function;
  4 TR2 /Default; 5 (shading) TR with four functions; 6 (image XObject) TR function;
  7 TR /Default.
unusedtr.pdf: one plain page whose resources list an unused ExtGState with TR /Identity;
unusedtr2.pdf: the same with only TR2 /Default; nogs.pdf: one plain page without ExtGState.
rendering.pdf: 0 nothing; 1 UseBlackPtComp /ON; 2 /OFF; 3 /Default; 4 (text) no intent;
  5 (text) RI /Saturation; 6 (text) RI /Perceptual; 7 (image XObject) RI /Perceptual;
  8 (path) RI /Foo; 9 (text) ri operator /AbsoluteColorimetric.
overprint.pdf: 0 a filled path with op true and OPM 1; 1 a stroked path with OP true and OPM 1;
  2 a filled and stroked path with OP true only (fill not overprinted) and OPM 1; 3 an image
  XObject with op true and OPM 1; 4 a shading with op true and OPM 1; 5 a filled path with op
  true and OPM 0; 6 a filled path with OPM 1 and no overprint.
blend.pdf: 0 nothing; 1 BM /Hue; 2 BM [/Foo /Normal]; 3 BM /Normal; 4 BM /Luminosity;
  5 BM /HardLight; 6 BM /Lighter.

Usage: make_conformance_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]
SQUARE = b"0.5 g 50 50 100 100 re f\n"


def func():
    return Dictionary(FunctionType=2, Domain=Array([0, 1]), C0=Array([0]), C1=Array([1]), N=1)


def screen(**extra):
    return Dictionary(HalftoneType=1, Frequency=60, Angle=45, SpotFunction=Name.Round, **extra)


def threshold(pdf, kind=6):
    if kind == 6:
        return pdf.make_stream(bytes(range(16)), HalftoneType=6, Width=4, Height=4)
    if kind == 10:
        return pdf.make_stream(bytes(range(8)), HalftoneType=10, Xsquare=2, Ysquare=2)
    return pdf.make_stream(bytes(range(32)), HalftoneType=16, Width=4, Height=4)


def type5(spot):
    return Dictionary(HalftoneType=5, Cyan=screen(), Magenta=screen(), Yellow=screen(),
                      Black=screen(), Default=screen(), **({"Spot1": spot} if spot else {}))


FONT = Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Helvetica)


def image(pdf):
    return pdf.make_stream(b"\x80", Type=Name.XObject, Subtype=Name.Image, Width=1, Height=1,
                           ColorSpace=Name.DeviceGray, BitsPerComponent=8)


def shading():
    return Dictionary(ShadingType=2, ColorSpace=Name.DeviceGray, Coords=Array([0, 0, 100, 0]),
                      Function=func(), Extend=Array([True, True]))


def page(pdf, state, body, **resources):
    """A page whose content paints body under the graphics state (None for none)."""
    new = pdf.add_blank_page(page_size=(200, 200))
    res = Dictionary(Font=Dictionary(F1=FONT), XObject=Dictionary(Im0=image(pdf)),
                     Shading=Dictionary(Sh0=shading()))
    states = Dictionary()
    if state is not None:
        states.G0 = state
    for key, value in resources.items():
        states[Name("/" + key)] = value
    res.ExtGState = states
    new.obj.Resources = res
    prefix = b"/G0 gs " if state is not None else b""
    new.obj.Contents = pdf.make_stream(b"q " + prefix + body + b"Q\n")
    return new


TEXT = b"BT /F1 24 Tf 50 50 Td (A) Tj ET\n"
INLINE = b"100 0 0 100 50 50 cm BI /W 1 /H 1 /CS /G /BPC 8 ID \x80 EI\n"
XIMAGE = b"100 0 0 100 50 50 cm /Im0 Do\n"
SHADE = b"50 50 100 100 re W n /Sh0 sh\n"
STROKE = b"4 w 0 G 50 50 100 100 re S\n"
BOTH = b"4 w 0 G 0.5 g 50 50 100 100 re B\n"

# Halftones.
ht = pikepdf.new()
page(ht, None, SQUARE)
page(ht, Dictionary(HT=screen()), SQUARE)
page(ht, Dictionary(HT=type5(None)), TEXT)
page(ht, Dictionary(HT=threshold(ht)), INLINE)
page(ht, Dictionary(HT=threshold(ht, 10)), SQUARE)
page(ht, Dictionary(HT=threshold(ht, 16)), SQUARE)
page(ht, Dictionary(HT=Name.Default), SQUARE)
page(ht, Dictionary(HT=screen(HalftoneName=pikepdf.String("Round60"))), SQUARE)
page(ht, Dictionary(HT=type5(screen())), SQUARE)
page(ht, Dictionary(HT=type5(screen(TransferFunction=func()))), SQUARE)
page(ht, Dictionary(HT=screen()), XIMAGE)
page(ht, Dictionary(HTP=Array([1, 2])), SQUARE)
page(ht, Dictionary(HTO=Array([10, 20])), SQUARE)
form = ht.make_stream(b"q /F0 gs 0 0 20 20 re f Q\n", Type=Name.XObject, Subtype=Name.Form,
                      BBox=Array([0, 0, 20, 20]),
                      Resources=Dictionary(ExtGState=Dictionary(F0=Dictionary(
                          HTO=Array([5, 5])))))
formed = page(ht, None, b"1 0 0 1 50 50 cm /Fm0 Do\n")
formed.obj.Resources.XObject.Fm0 = form
group = ht.make_stream(b"q /M0 gs 1 g 0 0 200 200 re f Q\n", Type=Name.XObject,
                       Subtype=Name.Form, BBox=Array([0, 0, 200, 200]),
                       Group=Dictionary(S=Name.Transparency, CS=Name.DeviceGray),
                       Resources=Dictionary(ExtGState=Dictionary(M0=Dictionary(
                           HT=threshold(ht), HTP=Array([3, 3])))))
page(ht, Dictionary(SMask=Dictionary(Type=Name.Mask, S=Name.Luminosity, G=group)),
     SQUARE + b"Q q " + SQUARE)
page(ht, None, SQUARE, Unused=Dictionary(HTP=Array([7, 7])))
page(ht, Dictionary(HTP=Array([4, 4]), HTO=Array([30, 40])), SQUARE)
ht.save(os.path.join(OUT, "halftones.pdf"))

# Transfer functions.
tr = pikepdf.new()
page(tr, None, SQUARE)
page(tr, Dictionary(TR=func()), SQUARE)
page(tr, Dictionary(TR=Name.Identity), TEXT)
page(tr, Dictionary(TR2=func()), INLINE)
page(tr, Dictionary(TR2=Name.Default), SQUARE)
page(tr, Dictionary(TR=Array([func(), func(), func(), func()])), SHADE)
page(tr, Dictionary(TR=func()), XIMAGE)
page(tr, Dictionary(TR=Name.Default), SQUARE)
tr.save(os.path.join(OUT, "transfer.pdf"))

for name, unused in (("unusedtr.pdf", Dictionary(TR=Name.Identity)),
                     ("unusedtr2.pdf", Dictionary(TR2=Name.Default)), ("nogs.pdf", None)):
    doc = pikepdf.new()
    if unused is None:
        page(doc, None, SQUARE)
    else:
        page(doc, None, SQUARE, Unused=unused)
    doc.save(os.path.join(OUT, name))

# Black-point compensation and rendering intents.
ri = pikepdf.new()
page(ri, None, SQUARE)
page(ri, Dictionary(UseBlackPtComp=Name.ON), SQUARE)
page(ri, Dictionary(UseBlackPtComp=Name.OFF), SQUARE)
page(ri, Dictionary(UseBlackPtComp=Name.Default), SQUARE)
page(ri, None, TEXT)
page(ri, Dictionary(RI=Name.Saturation), TEXT)
page(ri, Dictionary(RI=Name.Perceptual), TEXT)
page(ri, Dictionary(RI=Name.Perceptual), XIMAGE)
page(ri, Dictionary(RI=Name("/Foo")), SQUARE)
page(ri, None, b"/AbsoluteColorimetric ri " + TEXT)
ri.save(os.path.join(OUT, "rendering.pdf"))

# Overprint modes.
op = pikepdf.new()
page(op, Dictionary(op=True, OPM=1), SQUARE)
page(op, Dictionary(OP=True, op=False, OPM=1), STROKE)
page(op, Dictionary(OP=True, op=False, OPM=1), BOTH)
page(op, Dictionary(op=True, OPM=1), XIMAGE)
page(op, Dictionary(op=True, OPM=1), SHADE)
page(op, Dictionary(op=True, OPM=0), SQUARE)
page(op, Dictionary(OPM=1), SQUARE)
op.save(os.path.join(OUT, "overprint.pdf"))

# Blend modes.
bm = pikepdf.new()
page(bm, None, SQUARE)
for mode in (Name.Hue, Array([Name("/Foo"), Name.Normal]), Name.Normal, Name.Luminosity,
             Name.HardLight, Name("/Lighter")):
    page(bm, Dictionary(BM=mode), SQUARE)
bm.save(os.path.join(OUT, "blend.pdf"))
