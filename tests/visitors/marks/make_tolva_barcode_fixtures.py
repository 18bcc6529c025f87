#!/usr/bin/env python3
"""Writes the page of the page-piece barcode tests into a folder (argument 1) with pikepdf.

barcodes.pdf  one 600 x 600 page painting fifteen form XObjects in a row-by-row grid, in the
              order of FORMS below; each form is a 30 x 30 gray square whose /PieceInfo holds
              the barcode description given (or none), in the barcode layout ("Tolva:Barcode"
              or "Tolva_Barcode" with "Private") or the brick layout ("TolvaPNBrix" with
              "Private"/"annot"/"bar code"/"options")

The expected type ids, names and values of each form are those of the tests.

Usage: make_tolva_barcode_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, String

OUT = sys.argv[1]


def barcode(key, **private):
    entries = {}
    for name, value in private.items():
        entries["/" + name] = value
    return Dictionary({"/" + key: Dictionary(LastModified=String("D:20240101"),
                                                   Private=Dictionary(entries))})


def brick(private_class, **options):
    entries = {}
    for name, value in options.items():
        entries["/" + name] = String(value)
    annot = Dictionary({"/bar code": Dictionary(options=Dictionary(entries))})
    return Dictionary(TolvaPNBrix=Dictionary(
        LastModified=String("D:20240101"),
        Private=Dictionary({"/class": String(private_class), "/annot": annot})))


UTF16_CODE39 = pikepdf.String(b"\xfe\xff" + "ABCD5".encode("utf-16-be"))

FORMS = [
    barcode("Tolva:Barcode", Encoding=Name.EAN_13, EncodingDetails=Name.EAN_13_Swissmedic,
            Value=String("7612345678900")),
    barcode("Tolva_Barcode", Encoding=Name.PZN, Value=String("12345678")),
    barcode("Tolva:Barcode", Encoding=Name.PZN, Value=String("1234567")),
    barcode("Tolva:Barcode", Encoding=Name.FancyCode, Value=String("x")),
    barcode("Tolva:Barcode", Encoding=Name("/ean_13"), Value=String("4006381333931")),
    barcode("Tolva:Barcode", Encoding=Name.Code39, Value=UTF16_CODE39, Mod43InValue=True),
    barcode("Tolva:Barcode", Encoding=Name.Code39, Value=Array([String("AB"), String("CD5")]),
            Mod43InValue=True),
    barcode("Tolva:Barcode", Encoding=Name.EAN_13, Value=String("400638133393"),
            SupplementalValue=String("12")),
    brick("cmba", Type="code-39", Code="X1", **{"class": "c39ext"}),
    brick("cmba", Type="ean-13", Code="4006381333931"),
    brick("cmba", Type="CODE-39", Code="1234562", **{"class": "pzn"}),
    brick("xxxx", Type="EAN-13", Code="4006381333931"),
    None,
    brick("cmba", Type="Mystery", Code="?"),
    barcode("Tolva:Barcode", Encoding=Name.Code39, Value=String("ABCD5"), Mod43InValue=False),
]

pdf = pikepdf.new()
xobjects = Dictionary()
content = b""
for index, piece in enumerate(FORMS):
    form = pdf.make_stream(b"0.5 g 0 0 30 30 re f\n")
    form.Type = Name.XObject
    form.Subtype = Name.Form
    form.BBox = Array([0, 0, 30, 30])
    if piece is not None:
        form.PieceInfo = piece
    name = "/F%d" % (index + 1)
    xobjects[name] = form
    x = 20 + (index % 5) * 100
    y = 500 - (index // 5) * 100
    content += b"q 1 0 0 1 %d %d cm %s Do Q\n" % (x, y, name.encode())
page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 600, 600]),
                  Contents=pdf.make_stream(content), Resources=Dictionary(XObject=xobjects))
pdf.pages.append(pikepdf.Page(page))
pdf.save(os.path.join(OUT, "barcodes.pdf"))
