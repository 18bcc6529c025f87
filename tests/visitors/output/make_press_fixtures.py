#!/usr/bin/env python3
"""Writes the fixtures of the press-parameter selection tests into a folder (argument 1) with
pikepdf, a writer other than ours.

press.pdf, page 1, in content order: (0) a filled square without parameters; (1) a filled
square with BG, HT type 1, UCR, TR functions, OP and op on, OPM 1, BM Multiply, HTP (0 0),
HTO (10 20); (2) text with BG, HT type 5, UCR, TR, OP on and op off, OPM 0, BM [Foo Normal],
HTP (1 2); (3) an inline image with BG2, HT type 6, UCR2, TR2, op on, OPM 0, BM Normal, HTP
(3 4), HTO (5 15); (4) a shading with BG, HT type 1, UCR, four TR functions, op on,
OPM 1, BM multiply (lower case). Page 2 (MediaBox from (5 5)): a filled square with HTO (10 20).
Page 3: a square filled with an uncoloured tiling pattern; a square stroked with a coloured
tiling pattern and filled red; an image mask painted with the coloured pattern; a gray image.
flatness.pdf: squares with flatness 1.0005, 0.9995, 1.002, 0.998, 50.5, 50.0005, then text
with flatness 3 and a square with the default flatness (1), all curved (drawn with c).
halftones.pdf, in content order, squares with: no halftone; an unnamed type 1; a type 6
threshold; a named type 1; a type 5 with type 1 components for the process colorants and a spot
colorant with a TransferFunction; the same without it; a type 5 with a type 6 component; a
phase (0 4); then a form drawn under a TR state and a square with TR.
overprint.pdf, page 1: a stroked unfilled path; a filled path with op on; filled text; an image
XObject; an inline image; a shading, none of them but the second set to overprint. Page 2: two
squares filled with a shading pattern whose ExtGState has OP true and no op, and one filled
with a shading pattern without an ExtGState.
unused.pdf: one plain page whose resources hold an unused ExtGState with only TR2 /Default and
another with HTP; trapnet.pdf: TR only in a TrapNet annotation's appearance; widget.pdf: TR only
in a Widget's appearance. kidscycle.pdf (written by hand): a page tree whose Kids lead back to
its root, with one page using TR. nullentries.pdf (written by hand): null entries in the root's
Kids and in the page's Annots, before a TrapNet annotation whose appearance uses TR.

Usage: make_press_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]


def func(pdf):
    return Dictionary(FunctionType=2, Domain=Array([0, 1]), C0=Array([0]), C1=Array([1]), N=1)


def threshold(pdf):
    return pdf.make_stream(bytes(range(16)), HalftoneType=6, Width=4, Height=4)


def square(x):
    return b"%d 700 40 40 re f\n" % x


pdf = pikepdf.new()
states = Dictionary(
    G0=Dictionary(Type=Name.ExtGState),
    G1=Dictionary(Type=Name.ExtGState, BG=func(pdf), UCR=func(pdf), TR=func(pdf),
                  HT=Dictionary(Type=Name.Halftone, HalftoneType=1, Frequency=60, Angle=45,
                                SpotFunction=Name.Round),
                  OP=True, op=True, OPM=1, BM=Name.Multiply, HTP=Array([0, 0]),
                  HTO=Array([10, 20])),
    G2=Dictionary(Type=Name.ExtGState, BG=func(pdf), UCR=func(pdf), TR=func(pdf),
                  HT=Dictionary(Type=Name.Halftone, HalftoneType=5,
                                Default=Dictionary(HalftoneType=1, Frequency=60, Angle=45,
                                                   SpotFunction=Name.Round)),
                  OP=True, op=False, OPM=0, BM=Array([Name("/Foo"), Name.Normal]),
                  HTP=Array([1, 2])),
    G3=Dictionary(Type=Name.ExtGState, BG2=func(pdf), UCR2=func(pdf), TR2=func(pdf),
                  HT=threshold(pdf), op=True, OPM=0, BM=Name.Normal, HTP=Array([3, 4]),
                  HTO=Array([5, 15])),
    G4=Dictionary(Type=Name.ExtGState, BG=func(pdf), UCR=func(pdf),
                  TR=Array([func(pdf), func(pdf), func(pdf), func(pdf)]),
                  HT=Dictionary(HalftoneType=1, Frequency=85, Angle=15,
                                SpotFunction=Name.Ellipse),
                  op=True, OPM=1, BM=Name("/multiply")),
)
shading = Dictionary(ShadingType=2, ColorSpace=Name.DeviceGray, Coords=Array([0, 0, 100, 0]),
                     Function=func(pdf), Extend=Array([True, True]))
font = Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Helvetica)
content = (b"q /G0 gs " + square(10) + b"Q\n"
           b"q /G1 gs " + square(60) + b"Q\n"
           b"q /G2 gs BT /F1 12 Tf 110 700 Td (A) Tj ET Q\n"
           b"q /G3 gs 40 0 0 40 160 700 cm BI /W 1 /H 1 /CS /G /BPC 8 ID \x80 EI Q\n"
           b"q /G4 gs 210 600 100 100 re W n /Sh0 sh Q\n")
page1 = pdf.add_blank_page(page_size=(600, 800))
page1.obj.Resources = Dictionary(ExtGState=states, Shading=Dictionary(Sh0=shading),
                                 Font=Dictionary(F1=font))
page1.obj.Contents = pdf.make_stream(content)

page2 = pdf.add_blank_page(page_size=(600, 800))
page2.obj.MediaBox = Array([5, 5, 605, 805])
page2.obj.Resources = Dictionary(ExtGState=Dictionary(G1=Dictionary(HTO=Array([10, 20]))))
page2.obj.Contents = pdf.make_stream(b"q /G1 gs 50 50 40 40 re f Q\n")


def tiling(pdf, paint_type, cell):
    return pdf.make_stream(cell, PatternType=1, PaintType=paint_type, TilingType=1,
                           BBox=Array([0, 0, 10, 10]), XStep=10, YStep=10,
                           Resources=Dictionary())


page3 = pdf.add_blank_page(page_size=(600, 800))
page3.obj.Resources = Dictionary(
    Pattern=Dictionary(P1=tiling(pdf, 1, b"0 0 1 rg 0 0 5 5 re f\n"),
                       P2=tiling(pdf, 2, b"0 0 5 5 re f\n")),
    ColorSpace=Dictionary(CSU=Array([Name.Pattern, Name.DeviceGray])))
page3.obj.Contents = pdf.make_stream(
    b"q /CSU cs 0.5 /P2 scn 10 700 40 40 re f Q\n"
    b"q /Pattern CS /P1 SCN 1 0 0 rg 4 w 60 700 40 40 re B Q\n"
    b"q /Pattern cs /P1 scn 40 0 0 40 110 700 cm BI /W 1 /H 1 /IM true ID \x00 EI Q\n"
    b"q 40 0 0 40 160 700 cm BI /W 1 /H 1 /CS /G /BPC 8 ID \x80 EI Q\n")
pdf.save(os.path.join(OUT, "press.pdf"))

flat = pikepdf.new()
flat_page = flat.add_blank_page(page_size=(600, 800))
flat_page.obj.Resources = Dictionary(Font=Dictionary(F1=font))
curve = b"%d 700 m %d 760 %d 760 %d 700 c f\n"
flat_content = b""
for index, flatness in enumerate([b"1.0005", b"0.9995", b"1.002", b"0.998", b"50.5",
                                  b"50.0005"]):
    x = 10 + 60 * index
    flat_content += b"q " + flatness + b" i " + curve % (x, x, x + 40, x + 40) + b"Q\n"
flat_content += b"q 3 i BT /F1 24 Tf 10 600 Td (Flat) Tj ET Q\n"
flat_content += b"q " + curve % (10, 10, 50, 50) + b"Q\n"
flat_page.obj.Contents = flat.make_stream(flat_content)
flat.save(os.path.join(OUT, "flatness.pdf"))

ht = pikepdf.new()


def screen(**extra):
    return Dictionary(HalftoneType=1, Frequency=60, Angle=45, SpotFunction=Name.Round, **extra)


def type5(spot):
    return Dictionary(HalftoneType=5, Cyan=screen(), Magenta=screen(), Yellow=screen(),
                      Black=screen(), Default=screen(), Spot1=spot)


ht_states = Dictionary(
    H0=Dictionary(), H1=Dictionary(HT=screen()), H2=Dictionary(HT=threshold(ht)),
    H3=Dictionary(HT=screen(HalftoneName=pikepdf.String("Round60"))),
    H4=Dictionary(HT=type5(screen(TransferFunction=func(ht)))), H5=Dictionary(HT=type5(screen())),
    H6=Dictionary(HT=type5(threshold(ht))), H7=Dictionary(HTP=Array([0, 4])),
    H8=Dictionary(TR=func(ht)))
ht_form = ht.make_stream(b"0 0 20 20 re f\n", Type=Name.XObject, Subtype=Name.Form,
                         BBox=Array([0, 0, 20, 20]), Resources=Dictionary())
ht_page = ht.add_blank_page(page_size=(600, 800))
ht_page.obj.Resources = Dictionary(ExtGState=ht_states, XObject=Dictionary(Fm0=ht_form))
ht_content = b""
for index in range(8):
    ht_content += b"q /H%d gs 0.5 g %d 700 40 40 re f Q\n" % (index, 10 + 60 * index)
ht_content += b"q /H8 gs 1 0 0 1 10 600 cm /Fm0 Do Q\nq /H8 gs 70 600 40 40 re f Q\n"
ht_page.obj.Contents = ht.make_stream(ht_content)
ht.save(os.path.join(OUT, "halftones.pdf"))

op = pikepdf.new()
op_image = op.make_stream(b"\x80", Type=Name.XObject, Subtype=Name.Image, Width=1, Height=1,
                          ColorSpace=Name.DeviceGray, BitsPerComponent=8)
op_shading = Dictionary(ShadingType=2, ColorSpace=Name.DeviceGray, Coords=Array([0, 0, 100, 0]),
                        Function=func(op), Extend=Array([True, True]))
op_page = op.add_blank_page(page_size=(600, 800))
op_page.obj.Resources = Dictionary(
    ExtGState=Dictionary(OV=Dictionary(op=True)), XObject=Dictionary(Im0=op_image),
    Shading=Dictionary(Sh0=op_shading), Font=Dictionary(F1=font))
op_page.obj.Contents = op.make_stream(
    b"q 4 w 10 700 40 40 re S Q\n"
    b"q /OV gs 60 700 40 40 re f Q\n"
    b"q BT /F1 12 Tf 110 700 Td (A) Tj ET Q\n"
    b"q 40 0 0 40 160 700 cm /Im0 Do Q\n"
    b"q 40 0 0 40 210 700 cm BI /W 1 /H 1 /CS /G /BPC 8 ID \x80 EI Q\n"
    b"q 260 600 100 100 re W n /Sh0 sh Q\n")
pattern_page = op.add_blank_page(page_size=(600, 800))
pattern_page.obj.Resources = Dictionary(Pattern=Dictionary(
    SP=op.make_indirect(Dictionary(PatternType=2, Shading=op_shading,
                                   ExtGState=Dictionary(OP=True))),
    SQ=op.make_indirect(Dictionary(PatternType=2, Shading=op_shading))))
pattern_page.obj.Contents = op.make_stream(
    b"/Pattern cs /SP scn 10 700 40 40 re f 60 700 40 40 re f /SQ scn 110 700 40 40 re f\n")
op.save(os.path.join(OUT, "overprint.pdf"))


def plain(resources, annots=None):
    doc = pikepdf.new()
    page = doc.add_blank_page(page_size=(200, 200))
    page.obj.Resources = resources(doc)
    page.obj.Contents = doc.make_stream(b"0 0 10 10 re f\n")
    if annots is not None:
        page.obj.Annots = Array([doc.make_indirect(a) for a in annots(doc)])
    return doc


plain(lambda d: Dictionary(ExtGState=Dictionary(
    A=Dictionary(TR2=Name.Default), B=Dictionary(HTP=Array([1, 1]))))).save(
        os.path.join(OUT, "unused.pdf"))


def annotated(subtype):
    def annots(doc):
        appearance = doc.make_stream(
            b"/T gs 0 0 5 5 re f\n", Type=Name.XObject, Subtype=Name.Form,
            BBox=Array([0, 0, 5, 5]),
            Resources=Dictionary(ExtGState=Dictionary(T=Dictionary(TR=Name.Identity))))
        return [Dictionary(Type=Name.Annot, Subtype=Name(subtype), Rect=Array([0, 0, 5, 5]),
                           AP=Dictionary(N=appearance))]
    return plain(lambda d: Dictionary(), annots)


annotated("/TrapNet").save(os.path.join(OUT, "trapnet.pdf"))
annotated("/Widget").save(os.path.join(OUT, "widget.pdf"))

# A damaged page tree: the root's Kids hold a page and the root itself.
objects = [
    b"<< /Type /Catalog /Pages 2 0 R >>",
    b"<< /Type /Pages /Kids [3 0 R 2 0 R] /Count 1 >>",
    b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R"
    b" /Resources << /ExtGState << /A << /TR /Identity >> >> >> >>",
    b"<< /Length 16 >>\nstream\n0 0 10 10 re f\n\nendstream",
]


def write_by_hand(name, objects):
    data = bytearray(b"%PDF-1.4\n")
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(data))
        data += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(data)
    data += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        data += b"%010d 00000 n \n" % offset
    data += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (
        len(objects) + 1, xref)
    with open(os.path.join(OUT, name), "wb") as out:
        out.write(bytes(data))


write_by_hand("kidscycle.pdf", objects)

# Null entries in a Kids and an Annots array, as real files have them.
write_by_hand("nullentries.pdf", [
    b"<< /Type /Catalog /Pages 2 0 R >>",
    b"<< /Type /Pages /Kids [null 3 0 R 7] /Count 1 >>",
    b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R"
    b" /Annots [null 5 0 R] >>",
    b"<< /Length 16 >>\nstream\n0 0 10 10 re f\n\nendstream",
    b"<< /Type /Annot /Subtype /TrapNet /Rect [0 0 5 5] /AP << /N 6 0 R >> >>",
    b"<< /Type /XObject /Subtype /Form /BBox [0 0 5 5] /Length 20"
    b" /Resources << /ExtGState << /T << /TR /Identity >> >> >> >>\n"
    b"stream\n/T gs 0 0 5 5 re f\n\nendstream",
])
