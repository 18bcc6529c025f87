#!/usr/bin/env python3
"""Writes the pages of the background and clipboard editor runs into a folder (argument 1) with
pikepdf, their content streams written by hand.

trim.pdf   one 300 x 300 page with the trim box 40 50 260 230 and a gray square 100..150 x
           100..150 (0.5 g)
paths.pdf  three 300 x 300 pages: page 1 a red triangle (100 100, 160 100, 130 150) and a blue
           rectangle 200..240 x 200..220, both filled; pages 2 and 3 empty

Usage: make_added_content_pages.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]


def page(pdf, content, **boxes):
    entries = dict(Type=Name.Page, MediaBox=Array([0, 0, 300, 300]),
                   Resources=Dictionary(), Contents=pdf.make_stream(content))
    for key, box in boxes.items():
        entries[key] = Array(box)
    return pikepdf.Page(Dictionary(**entries))


def trim():
    pdf = pikepdf.new()
    pdf.pages.append(page(pdf, b"q 0.5 g 100 100 50 50 re f Q\n", TrimBox=[40, 50, 260, 230]))
    pdf.save(os.path.join(OUT, "trim.pdf"))


def paths():
    pdf = pikepdf.new()
    pdf.pages.append(page(pdf, b"q 1 0 0 rg 100 100 m 160 100 l 130 150 l h f Q\n"
                               b"q 0 0 1 rg 200 200 40 20 re f Q\n"))
    pdf.pages.append(page(pdf, b"q Q\n"))
    pdf.pages.append(page(pdf, b"q Q\n"))
    pdf.save(os.path.join(OUT, "paths.pdf"))


trim()
paths()
