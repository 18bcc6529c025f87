#!/usr/bin/env python3
"""Writes the fixtures of the matrix-change tests into a folder (argument 1) with pikepdf, a
writer other than ours, each input with the file a translation by (10, 20) on the page must
give, made here by wrapping the page content in "q 1 0 0 1 tx ty cm ... Q" and moving the
annotations' /Rect, /L and /QuadPoints by hand.

matrix.pdf: one 200 x 200 page: a red rectangle; a gray image with an OPI 1.3 dictionary whose
Position is [0 0 100 0 100 50 0 50]; a rectangle filled with an axial shading pattern and one
with a tiling pattern (both without /Matrix, which the translated file gives them); a green rectangle with a luminosity soft mask;
a Square annotation with an appearance, a Line annotation with /L and a Highlight annotation
with /QuadPoints. matrix-expected.pdf: the same, translated.

rotated.pdf: a 200 x 100 page with /Rotate 90 and a red rectangle. Seen on screen, a move by
(10, 20) is a move by (-20, 10) in user space: the view maps (x, y) to (y, W - x).
rotated-expected.pdf: the content so translated.

form.pdf: a blue rectangle at page level and a form drawn scaled by 2 holding a red
rectangle. form-expected.pdf: both rectangles moved by (10, 20) on the page: the page content
translated, and inside the form a translation by (5, 10).

text-state.pdf: "5 Tc 3 Tw 80 Tz 2 Ts" set before a page text and a form whose text with spaces
inherits them. text-state-expected.pdf: the same, translated.

Usage: make_matrix_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]
TX, TY = 10, 20


def annotations(pdf, dx, dy):
    ap = pdf.make_stream(b"0 0 1 RG 2 w 1 1 38 18 re S\n", Type=Name.XObject,
                         Subtype=Name.Form, BBox=Array([0, 0, 40, 20]))
    square = pdf.make_indirect(Dictionary(Type=Name.Annot, Subtype=Name.Square,
                                          Rect=Array([120 + dx, 150 + dy, 160 + dx, 170 + dy]),
                                          F=4, C=Array([0, 0, 1]), AP=Dictionary(N=ap)))
    line = pdf.make_indirect(Dictionary(Type=Name.Annot, Subtype=Name.Line,
                                        Rect=Array([10 + dx, 170 + dy, 60 + dx, 190 + dy]),
                                        L=Array([12 + dx, 180 + dy, 58 + dx, 180 + dy]), F=4))
    highlight = pdf.make_indirect(Dictionary(
        Type=Name.Annot, Subtype=Name.Highlight,
        Rect=Array([70 + dx, 170 + dy, 110 + dx, 190 + dy]), F=4,
        QuadPoints=Array([70 + dx, 190 + dy, 110 + dx, 190 + dy, 70 + dx, 170 + dy,
                          110 + dx, 170 + dy])))
    return Array([square, line, highlight])


def matrix_page(pdf, wrap, dx, dy):
    image = pdf.make_stream(bytes([96]), Type=Name.XObject, Subtype=Name.Image, Width=1,
                            Height=1, ColorSpace=Name.DeviceGray, BitsPerComponent=8,
                            OPI=Dictionary({"/1.3": Dictionary(
                                Type=Name.OPI, Version=1.3, F=pikepdf.String("hi.tif"),
                                Position=Array([0 + dx, 0 + dy, 100 + dx, 0 + dy,
                                                100 + dx, 50 + dy, 0 + dx, 50 + dy]))}))
    shading = Dictionary(ShadingType=2, ColorSpace=Name.DeviceRGB, Coords=Array([100, 0, 140, 0]),
                         Function=Dictionary(FunctionType=2, Domain=Array([0, 1]),
                                             C0=Array([1, 1, 0]), C1=Array([0, 0, 1]), N=1),
                         Extend=Array([True, True]))
    axial = Dictionary(PatternType=2, Shading=shading)
    # Patterns live in the page's default space, which the wrapping cm does not move.
    moved = Array([1, 0, 0, 1, dx, dy])
    if wrap:
        axial.Matrix = moved
    cell = pdf.make_stream(b"1 0 0 rg 0 0 5 5 re f 0 0 1 rg 5 5 5 5 re f\n", PatternType=1,
                           PaintType=1, TilingType=1, BBox=Array([0, 0, 10, 10]), XStep=10,
                           YStep=10, Resources=Dictionary())
    if wrap:
        cell.Matrix = moved
    group = pdf.make_stream(b"1 g 0 0 20 40 re f\n", Type=Name.XObject, Subtype=Name.Form,
                            BBox=Array([0, 0, 200, 200]),
                            Group=Dictionary(S=Name.Transparency, CS=Name.DeviceGray))
    mask = Dictionary(Type=Name.ExtGState,
                      SMask=Dictionary(Type=Name.Mask, S=Name.Luminosity, G=group))
    content = (b"1 0 0 rg 10 10 30 30 re f\n"
               b"q 60 0 0 30 60 10 cm /Im1 Do Q\n"
               b"/Pattern cs /P1 scn 100 60 40 40 re f\n"
               b"/P2 scn 150 60 40 40 re f\n"
               b"q /GS1 gs 0 0.6 0 rg 0 0 40 40 re f Q\n")
    if wrap:
        content = b"q 1 0 0 1 %d %d cm\n" % (TX, TY) + content + b"Q\n"
    page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 200, 200]),
                      Resources=Dictionary(XObject=Dictionary(Im1=image),
                                           Pattern=Dictionary(P1=axial, P2=cell),
                                           ExtGState=Dictionary(GS1=mask)),
                      Contents=pdf.make_stream(content), Annots=annotations(pdf, dx, dy))
    return page


def write(name, build):
    pdf = pikepdf.new()
    pdf.pages.append(pikepdf.Page(build(pdf)))
    pdf.save(os.path.join(OUT, name))


write("matrix.pdf", lambda pdf: matrix_page(pdf, False, 0, 0))
write("matrix-expected.pdf", lambda pdf: matrix_page(pdf, True, TX, TY))


def rotated_page(pdf, wrap):
    content = b"1 0 0 rg 20 20 40 30 re f 0 0 1 rg 100 50 20 20 re f\n"
    if wrap:
        content = b"q 1 0 0 1 %d %d cm\n" % (-TY, TX) + content + b"Q\n"
    return Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 200, 100]), Rotate=90,
                      Contents=pdf.make_stream(content))


write("rotated.pdf", lambda pdf: rotated_page(pdf, False))
write("rotated-expected.pdf", lambda pdf: rotated_page(pdf, True))


def form_page(pdf, wrap):
    inner = b"1 0 0 rg 5 5 20 10 re f\n"
    if wrap:
        inner = b"q 1 0 0 1 %d %d cm\n" % (TX // 2, TY // 2) + inner + b"Q\n"
    form = pdf.make_stream(inner, Type=Name.XObject, Subtype=Name.Form,
                           BBox=Array([-50, -50, 100, 100]), Resources=Dictionary())
    content = b"0 0 1 rg 10 10 30 30 re f\nq 2 0 0 2 60 60 cm /Fm1 Do Q\n"
    if wrap:
        content = b"0 0 1 rg 20 30 30 30 re f\nq 2 0 0 2 60 60 cm /Fm1 Do Q\n"
    return Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 200, 200]),
                      Resources=Dictionary(XObject=Dictionary(Fm1=form)),
                      Contents=pdf.make_stream(content))


write("form.pdf", lambda pdf: form_page(pdf, False))
write("form-expected.pdf", lambda pdf: form_page(pdf, True))


# clips.pdf: a red square clipped by a path, the clip text "AB" (Helvetica, render mode 7) with a
# blue rectangle through it, and a green path of two squares. clips-expected.pdf: the clips
# alone moved by (10, 20), by hand; what they clip stays. subpaths-expected.pdf: the sub-paths of
# every path moved (the clip path's too), the clip text as it was.
def clips_page(pdf, clips_moved, paths_moved):
    helvetica = pdf.make_indirect(Dictionary(Type=Name.Font, Subtype=Name.Type1,
                                             BaseFont=Name.Helvetica,
                                             Encoding=Name.WinAnsiEncoding))
    cx, cy = (TX, TY) if clips_moved or paths_moved else (0, 0)
    tx, ty = (TX, TY) if clips_moved else (0, 0)
    px, py = (TX, TY) if paths_moved else (0, 0)
    content = (b"q %d %d 60 60 re W n 1 0 0 rg %d %d 120 120 re f Q\n" % (20 + cx, 20 + cy, px, py) +
               b"q BT /F1 40 Tf 7 Tr %d %d Td (AB) Tj ET 0 0 1 rg %d %d 100 60 re f Q\n"
               % (100 + tx, 120 + ty, 90 + px, 110 + py) +
               b"0 1 0 rg %d %d 20 20 re %d %d 20 20 re f\n" % (120 + px, 20 + py, 160 + px,
                                                                 20 + py))
    return Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 200, 200]),
                      Resources=Dictionary(Font=Dictionary(F1=helvetica)),
                      Contents=pdf.make_stream(content))


write("clips.pdf", lambda pdf: clips_page(pdf, False, False))
write("clips-expected.pdf", lambda pdf: clips_page(pdf, True, False))
write("subpaths-expected.pdf", lambda pdf: clips_page(pdf, False, True))


# type3.pdf: the text "ab" in a Type 3 font whose glyphs are filled squares drawn in glyph space;
# type3-expected.pdf: the page content translated: the glyphs move with their text, not inside
# their procedures.
def type3_page(pdf, wrap):
    square = pdf.make_stream(b"1000 0 0 0 800 800 d1 0 0 800 800 re f")
    bar = pdf.make_stream(b"1000 0 0 0 800 800 d1 0 0 300 800 re f")
    font = pdf.make_indirect(Dictionary(
        Type=Name.Font, Subtype=Name.Type3, FontBBox=Array([0, 0, 800, 800]),
        FontMatrix=Array([0.001, 0, 0, 0.001, 0, 0]), CharProcs=Dictionary(a=square, b=bar),
        Encoding=Dictionary(Type=Name.Encoding, Differences=Array([97, Name.a, Name.b])),
        FirstChar=97, LastChar=98, Widths=Array([1000, 1000]), Resources=Dictionary()))
    content = b"0 0 1 rg BT /T3 40 Tf 30 80 Td (ab) Tj ET\n"
    if wrap:
        content = b"q 1 0 0 1 %d %d cm\n" % (TX, TY) + content + b"Q\n"
    return Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 200, 200]),
                      Resources=Dictionary(Font=Dictionary(T3=font)),
                      Contents=pdf.make_stream(content))


write("type3.pdf", lambda pdf: type3_page(pdf, False))
write("type3-expected.pdf", lambda pdf: type3_page(pdf, True))
def text_state_page(pdf, wrap):
    font = pdf.make_indirect(Dictionary(Type=Name.Font, Subtype=Name.Type1,
                                        BaseFont=Name.Helvetica, Encoding=Name.WinAnsiEncoding))
    form = pdf.make_stream(b"BT /F1 10 Tf 20 60 Td (A B C) Tj ET\n", Type=Name.XObject,
                           Subtype=Name.Form, BBox=Array([0, 0, 200, 200]),
                           Resources=Dictionary(Font=Dictionary(F1=font)))
    content = b"5 Tc 3 Tw 80 Tz 2 Ts\nBT /F1 12 Tf 20 150 Td (P Q R) Tj ET\n/Fx Do\n"
    if wrap:
        content = b"q 1 0 0 1 %d %d cm\n" % (TX, TY) + content + b"Q\n"
    return Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 200, 200]),
                      Resources=Dictionary(Font=Dictionary(F1=font), XObject=Dictionary(Fx=form)),
                      Contents=pdf.make_stream(content))


write("text-state.pdf", lambda pdf: text_state_page(pdf, False))
write("text-state-expected.pdf", lambda pdf: text_state_page(pdf, True))
