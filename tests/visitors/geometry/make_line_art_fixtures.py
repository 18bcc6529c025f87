#!/usr/bin/env python3
"""Writes the fixtures of the line-art length tests into a folder (argument 1) with pikepdf, a
writer other than ours.

Usage: make_line_art_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]
K = 0.5522847498307936 * 100


def add_page(pdf, content, rotate=None, resources=None, **extra):
    entries = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 612, 792]))
    if rotate is not None:
        entries.Rotate = rotate
    for key, value in extra.items():
        entries[Name("/" + key)] = value
    entries.Resources = resources if resources is not None else Dictionary()
    entries.Contents = pdf.make_stream(content)
    pdf.pages.append(pikepdf.Page(entries))


LINES = (b"0 0 m 100 0 l S\n"
         b"10 10 m 10.4 10 l S\n"
         b"20 20 10 20 re S\n"
         b"q 2 0 0 2 100 100 cm 20 20 10 20 re S Q\n"
         b"200 300 m %.6f 300 300 %.6f 300 400 c S\n" % (200 + K, 400 - K) +
         b"10 500 m 20.4 500 l S\n"
         b"10 520 m 20.6 520 l S\n"
         b"300 300 m 330 300 l 330 340 l h S\n"
         b"400 400 m 450 400 450 450 v 500 450 500 500 y S\n")

pdf = pikepdf.new()
add_page(pdf, LINES)
# The rectangle on a turned page, and twice in a form scaled by 3.
form = pdf.make_stream(b"0 0 10 20 re S\n", Type=Name.XObject, Subtype=Name.Form,
                       BBox=Array([0, 0, 100, 100]), Matrix=Array([3, 0, 0, 3, 0, 0]),
                       Resources=Dictionary())
add_page(pdf, b"20 20 10 20 re S q 1 0 0 1 100 100 cm /Fm Do Q q 0 1 -1 0 300 300 cm /Fm Do Q\n",
         rotate=90, resources=Dictionary(XObject=Dictionary(Fm=form)))
# A page in units of 2 points.
add_page(pdf, b"0 0 m 100 0 l S\n", UserUnit=2)
pdf.save(os.path.join(OUT, "line_art.pdf"))

# A curve far beyond any page.
huge = pikepdf.new()
BIG = b"1" + b"0" * 38
add_page(huge, b"0 0 m %s %s -%s %s 1 0 c S\n" % (BIG, BIG, BIG, BIG))
huge.save(os.path.join(OUT, "huge_curve.pdf"))
