#!/usr/bin/env python3
"""Writes the fixtures of the selection tests into a folder (argument 1) with pikepdf, so that
the files come from a writer other than ours.

- pages_N.pdf (N = 3, 5, 8, 10, 11): N pages, each holding one filled rectangle and one text.
- forms.pdf: page 1 paints a rectangle outside any form and form P, which holds a text and
  form F, which holds a rectangle; page 2 paints a rectangle and form G, which holds a
  rectangle and a text.
- pieceinfo.pdf: three pages; page 1 has a PieceInfo entry, page 2 an empty PieceInfo
  dictionary, page 3 none.
- level3.pdf: one page per case of the LanguageLevel 3 selection, each painting one object
  (see CASES below, in page order); level3_cases.txt lists which are to be selected.
- nonrendering.pdf: one page with a filled, a stroked and an unpainted path ("n"), and a
  filled (Tr 0), a stroked (Tr 1) and an invisible (Tr 3) text.

Usage: make_selection_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]

RECT = b"0 0 10 10 re f\n"
TEXT = b"BT /F1 12 Tf 20 20 Td (x) Tj ET\n"


def helvetica(pdf):
    return pdf.make_indirect(Dictionary(Type=Name.Font, Subtype=Name.Type1,
                                        BaseFont=Name.Helvetica))


def add_page(pdf, content, resources):
    page = pikepdf.Page(Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 200, 200]),
                                   Resources=resources,
                                   Contents=pdf.make_stream(content)))
    pdf.pages.append(page)
    return page


def form(pdf, content, resources=None):
    stream = pdf.make_stream(content)
    stream.Type = Name.XObject
    stream.Subtype = Name.Form
    stream.BBox = Array([0, 0, 100, 100])
    if resources is not None:
        stream.Resources = resources
    return stream


def pages_files():
    for count in (3, 5, 8, 10, 11):
        pdf = pikepdf.new()
        font = helvetica(pdf)
        for _ in range(count):
            add_page(pdf, RECT + TEXT, Dictionary(Font=Dictionary(F1=font)))
        pdf.save(os.path.join(OUT, "pages_%d.pdf" % count))


def forms_file():
    pdf = pikepdf.new()
    font = helvetica(pdf)
    inner = form(pdf, b"0 0 5 5 re f\n")
    outer = form(pdf, TEXT + b"/F Do\n",
                 Dictionary(Font=Dictionary(F1=font), XObject=Dictionary(F=inner)))
    add_page(pdf, b"50 50 10 10 re f\n/P Do\n", Dictionary(XObject=Dictionary(P=outer)))
    single = form(pdf, RECT + TEXT, Dictionary(Font=Dictionary(F1=font)))
    add_page(pdf, b"50 50 10 10 re f\n/G Do\n", Dictionary(XObject=Dictionary(G=single)))
    pdf.save(os.path.join(OUT, "forms.pdf"))


def pieceinfo_file():
    pdf = pikepdf.new()
    for _ in range(3):
        add_page(pdf, RECT, Dictionary())
    pdf.pages[0].obj.PieceInfo = Dictionary(Editor=Dictionary(LastModified="D:20200101"))
    pdf.pages[1].obj.PieceInfo = Dictionary()
    pdf.save(os.path.join(OUT, "pieceinfo.pdf"))


def level3_file():
    pdf = pikepdf.new()
    icc = pdf.make_stream(b"\0" * 8, N=4)
    icc_space = Array([Name.ICCBased, icc])
    tint = Dictionary(FunctionType=2, Domain=Array([0, 1]), C0=Array([0, 0, 0, 0]),
                      C1=Array([0, 0, 0, 1]), N=1)
    sep_icc = Array([Name.Separation, Name.Spot, icc_space, tint])
    sep_cmyk = Array([Name.Separation, Name.Spot, Name.DeviceCMYK, tint])
    devicen = Array([Name.DeviceN, Array([Name.Cyan]), Name.DeviceCMYK, tint])
    indexed_icc = Array([Name.Indexed, icc_space, 0, pikepdf.String(b"\0\0\0\0")])
    indexed_rgb = Array([Name.Indexed, Name.DeviceRGB, 0, pikepdf.String(b"\0\0\0")])
    spaces = Dictionary(SI=sep_icc, SC=sep_cmyk, DN=devicen, II=indexed_icc, IR=indexed_rgb,
                        IC=icc_space)
    halftone16 = pdf.make_stream(b"\0" * 4, HalftoneType=16, Width=2, Height=2)
    gstates = Dictionary(OPM=Dictionary(OPM=1), OPD=Dictionary(op=True, OP=False),
                         HT=Dictionary(HT=halftone16))
    shading = Dictionary(ShadingType=2, ColorSpace=Name.DeviceGray, Coords=Array([0, 0, 1, 0]),
                         Function=Dictionary(FunctionType=2, Domain=Array([0, 1]),
                                             C0=Array([0]), C1=Array([1]), N=1))
    image = pdf.make_stream(b"\0", Type=Name.XObject, Subtype=Name.Image, Width=1, Height=1,
                            ColorSpace=Name.DeviceGray, BitsPerComponent=8)
    keyed = pdf.make_stream(b"\0", Type=Name.XObject, Subtype=Name.Image, Width=1, Height=1,
                            ColorSpace=Name.DeviceGray, BitsPerComponent=8,
                            Mask=Array([0, 0]))
    fonts = Dictionary(T2=cid_font(pdf, True), TN=cid_font(pdf, False))
    resources = Dictionary(ColorSpace=spaces, ExtGState=gstates, Shading=Dictionary(Sh=shading),
                           XObject=Dictionary(Im=image, Key=keyed), Font=fonts)
    for content in CASES:
        add_page(pdf, content[1], resources)
    pdf.save(os.path.join(OUT, "level3.pdf"))


def cid_font(pdf, embedded):
    """A Type 0 font over a TrueType-based CID font, with or without its program."""
    descriptor = Dictionary(Type=Name.FontDescriptor, FontName=Name.Sample, Flags=4,
                            FontBBox=Array([0, 0, 1000, 1000]), ItalicAngle=0, Ascent=800,
                            Descent=-200, CapHeight=700, StemV=80)
    if embedded:
        descriptor.FontFile2 = pdf.make_stream(b"\0\1\0\0")
    descendant = Dictionary(Type=Name.Font, Subtype=Name.CIDFontType2, BaseFont=Name.Sample,
                            CIDSystemInfo=Dictionary(Registry=pikepdf.String("Adobe"),
                                                     Ordering=pikepdf.String("Identity"),
                                                     Supplement=0),
                            FontDescriptor=pdf.make_indirect(descriptor), DW=1000)
    return pdf.make_indirect(Dictionary(Type=Name.Font, Subtype=Name.Type0, BaseFont=Name.Sample,
                                        Encoding=Name("/Identity-H"),
                                        DescendantFonts=Array([pdf.make_indirect(descendant)])))


# (whether the object is selected, content of the page painting it)
CASES = [
    (True, b"/SI cs 1 scn 0 0 10 10 re f\n"),
    (False, b"/SC cs 1 scn 0 0 10 10 re f\n"),
    (True, b"/DN cs 1 scn 0 0 10 10 re f\n"),
    (True, b"/II cs 0 scn 0 0 10 10 re f\n"),
    (False, b"/IR cs 0 scn 0 0 10 10 re f\n"),
    (False, b"/IC CS 0 0 0 1 SCN 0 0 10 10 re f\n"),
    (True, b"/IC CS 0 0 0 1 SCN 0 0 10 10 re S\n"),
    (True, b"/OPM gs 0 0 10 10 re f\n"),
    (True, b"/OPD gs 0 0 10 10 re B\n"),
    (False, b"/OPD gs 0 0 10 10 re f\n"),
    (True, b"/HT gs 0 0 10 10 re f\n"),
    (False, b"0 0 1 0 k 0 0 10 10 re f\n"),
    (True, b"/Sh sh\n"),
    (False, b"q 10 0 0 10 0 0 cm /Im Do Q\n"),
    (True, b"q 10 0 0 10 0 0 cm /Key Do Q\n"),
    (True, b"BT /T2 12 Tf 0 0 Td <0001> Tj ET\n"),
    (False, b"BT /TN 12 Tf 0 0 Td <0001> Tj ET\n"),
]


def nonrendering_file():
    pdf = pikepdf.new()
    font = helvetica(pdf)
    content = (b"0 0 10 10 re f\n0 20 10 10 re S\n0 40 10 10 re n\n"
               b"BT /F1 12 Tf 0 Tr 50 0 Td (a) Tj ET\n"
               b"BT /F1 12 Tf 1 Tr 50 20 Td (b) Tj ET\n"
               b"BT /F1 12 Tf 3 Tr 50 40 Td (c) Tj ET\n")
    add_page(pdf, content, Dictionary(Font=Dictionary(F1=font)))
    pdf.save(os.path.join(OUT, "nonrendering.pdf"))


if __name__ == "__main__":
    pages_files()
    forms_file()
    pieceinfo_file()
    level3_file()
    nonrendering_file()
    with open(os.path.join(OUT, "level3_cases.txt"), "w") as out:
        for selected, _ in CASES:
            out.write("1\n" if selected else "0\n")
