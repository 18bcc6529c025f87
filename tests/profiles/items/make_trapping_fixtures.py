#!/usr/bin/env python3
"""Writes the documents of the trapping profile-run tests into a folder (argument 1) with pikepdf,
a writer other than ours. Each has two pages painting squares and no XMP metadata.

trapped-none.pdf: no /Trapped entry in the document information.
trapped-true.pdf: /Trapped /True; page 2 is a separation (/SeparationInfo); page 1 holds a
  trap network annotation whose appearance has the DeviceCMYK process colour model and one with
  font fauxing.
trapped-false.pdf: /Trapped /False; page 2 holds a trap network annotation of DeviceCMYK.
trapped-unknown.pdf: /Trapped /Unknown; both pages are separations of one page; page 1 holds a
  trap network annotation of DeviceRGB; page 2 paints two axial shadings with "sh", which
  PostScript devices before LanguageLevel 3 cannot.

Usage: make_trapping_fixtures.py OUT_FOLDER
"""
import os
import sys
import zlib

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]


def trap_network(pdf, model, fauxing=False):
    appearance = pdf.make_stream(b"", Type=Name.XObject, Subtype=Name.Form,
                                 BBox=Array([0, 0, 600, 800]), PCM=Name(model))
    annotation = Dictionary(Type=Name.Annot, Subtype=Name.TrapNet, Rect=Array([0, 0, 600, 800]),
                            F=4, AP=Dictionary(N=Dictionary(On=appearance)), AS=Name.On,
                            LastModified="D:20240101000000Z")
    if fauxing:
        annotation[Name.FontFauxing] = Array([pdf.make_indirect(Dictionary(Type=Name.Font))])
    return pdf.make_indirect(annotation)


def write(name, trapped, separated, trapnets=(), shadings=0):
    pdf = pikepdf.new()
    for colour in (b"1 0 0 rg", b"0 0 1 rg"):
        data = zlib.compress(colour + b" 100 100 200 200 re f\n")
        page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 600, 800]),
                          Resources=Dictionary(),
                          Contents=pdf.make_stream(data, Filter=Name.FlateDecode))
        pdf.pages.append(pikepdf.Page(page))
    if shadings:
        shading = Dictionary(ShadingType=2, ColorSpace=Name.DeviceGray,
                             Coords=Array([0, 0, 600, 0]),
                             Function=Dictionary(FunctionType=2, Domain=Array([0, 1]),
                                                 C0=Array([0]), C1=Array([1]), N=1))
        page = pdf.pages[1].obj
        page.Resources = Dictionary(Shading=Dictionary(Sh0=shading))
        content = b"q 0 0 300 300 re W n /Sh0 sh Q\n" * shadings
        page.Contents = pdf.make_stream(content)
    for index, model, fauxing in trapnets:
        page = pdf.pages[index].obj
        if Name.Annots not in page:
            page[Name.Annots] = Array()
        page.Annots.append(trap_network(pdf, model, fauxing))
    pages = [pdf.pages[i].obj for i in separated]
    for i, index in enumerate(separated):
        pdf.pages[index].obj[Name.SeparationInfo] = Dictionary(
            Pages=Array(pages), DeviceColorant=Name("/Cyan" if i == 0 else "/Magenta"))
    pdf.docinfo[Name.Title] = "Trapping run"
    if trapped:
        pdf.docinfo[Name.Trapped] = Name("/" + trapped)
    pdf.save(os.path.join(OUT, name), object_stream_mode=pikepdf.ObjectStreamMode.disable)


write("trapped-none.pdf", None, [])
write("trapped-true.pdf", "True", [1],
      [(0, "/DeviceCMYK", False), (0, "/DeviceCMYK", True)])
write("trapped-false.pdf", "False", [], [(1, "/DeviceCMYK", False)])
write("trapped-unknown.pdf", "Unknown", [0, 1], [(0, "/DeviceRGB", False)], shadings=2)
