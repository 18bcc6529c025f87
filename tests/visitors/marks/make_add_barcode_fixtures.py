#!/usr/bin/env python3
"""Writes the pages of the add-barcode tests into a folder (argument 1) with pikepdf.

plain.pdf   one 400 x 300 page holding two gray rectangles, 50..90 x 60..100 and
            200..240 x 150..170, whose union is 50..240 x 60..170
boxed.pdf   one 600 x 400 page with the CropBox 50..550 x 40..360 and the TrimBox
            100..500 x 80..320, holding one gray square at 10..30 x 10..30
two.pdf     two pages like plain.pdf

Usage: make_add_barcode_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]
RECTANGLES = b"q 0.5 g 50 60 40 40 re f Q\nq 0.5 g 200 150 40 20 re f Q\n"
SQUARE = b"q 0.5 g 10 10 20 20 re f Q\n"


def page(pdf, media, content, **boxes):
    dictionary = Dictionary(Type=Name.Page, MediaBox=Array(media),
                            Contents=pdf.make_stream(content), Resources=Dictionary())
    for key, box in boxes.items():
        dictionary[Name("/" + key)] = Array(box)
    return pikepdf.Page(dictionary)


def write(name, pages):
    pdf = pikepdf.new()
    for media, content, boxes in pages:
        pdf.pages.append(page(pdf, media, content, **boxes))
    pdf.save(os.path.join(OUT, name))


write("plain.pdf", [([0, 0, 400, 300], RECTANGLES, {})])
write("boxed.pdf", [([0, 0, 600, 400], SQUARE,
                     {"CropBox": [50, 40, 550, 360], "TrimBox": [100, 80, 500, 320]})])
write("two.pdf", [([0, 0, 400, 300], RECTANGLES, {}), ([0, 0, 400, 300], RECTANGLES, {})])
