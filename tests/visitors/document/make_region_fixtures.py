#!/usr/bin/env python3
"""Writes the fixtures of the region-selection tests into a folder (argument 1) with pikepdf.

boxes.pdf: MediaBox [0 0 420 620], CropBox [20 20 400 600]; filled rectangles A [100 100 150
150] inside the crop box, B [0 0 50 50] over its edge, C [405 605 415 615] outside it and D
[10 10 410 610] covering it, in that order, and a Square annotation inside it.

shifted.pdf: MediaBox [10 20 410 620], TrimBox [50 50 350 550], ArtBox [60 60 340 540] and no
BleedBox; rotated.pdf: the same turned by /Rotate 90.

clips.pdf: a crop box [20 20 400 600]; a clipping path of two sub-paths [30 30 80 80] and
[500 30 550 80] (one outside) clipping a red rectangle; clips-inside.pdf: the same with the
second sub-path at [200 30 250 80].

Usage: make_region_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]


def write(name, page):
    pdf = pikepdf.new()
    pdf.pages.append(pikepdf.Page(page(pdf)))
    pdf.save(os.path.join(OUT, name))


def boxes(pdf):
    body = (b"1 0 0 rg 100 100 50 50 re f\n0 1 0 rg 0 0 50 50 re f\n"
            b"0 0 1 rg 405 605 10 10 re f\n0.8 g 10 10 400 600 re f\n")
    square = pdf.make_indirect(Dictionary(Type=Name.Annot, Subtype=Name.Square,
                                          Rect=Array([200, 200, 250, 250]), F=4))
    return Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 420, 620]),
                      CropBox=Array([20, 20, 400, 600]), Annots=Array([square]),
                      Contents=pdf.make_stream(body))


def shifted(rotate):
    def page(pdf):
        d = Dictionary(Type=Name.Page, MediaBox=Array([10, 20, 410, 620]),
                       TrimBox=Array([50, 50, 350, 550]), ArtBox=Array([60, 60, 340, 540]),
                       Contents=pdf.make_stream(b"0 g 100 100 10 10 re f\n"))
        if rotate:
            d.Rotate = rotate
        return d
    return page


def clips(second):
    def page(pdf):
        body = (b"q 30 30 50 50 re %d 30 50 50 re W n 1 0 0 rg 0 0 600 200 re f Q\n" % second)
        return Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 620, 620]),
                          CropBox=Array([20, 20, 400, 600]), Contents=pdf.make_stream(body))
    return page


write("boxes.pdf", boxes)
write("shifted.pdf", shifted(0))
write("rotated.pdf", shifted(90))
write("clips.pdf", clips(500))
write("clips-inside.pdf", clips(200))
