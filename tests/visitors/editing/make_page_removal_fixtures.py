#!/usr/bin/env python3
"""Writes the fixtures of the page-removal tests into a folder (argument 1) with pikepdf, a
writer other than ours.

one.pdf: one page, opening on it with /Fit.
three.pdf: three pages of widths 100, 200 and 300, labelled "1", "2" and "3" (/PageLabels
decimal from 1), opening on the third with /Fit.

Usage: make_page_removal_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]


def write(name, widths, open_on):
    pdf = pikepdf.new()
    for width in widths:
        page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, width, 100]),
                          Resources=Dictionary(),
                          Contents=pdf.make_stream(b"0 0 1 rg 10 10 20 20 re f\n"))
        pdf.pages.append(pikepdf.Page(page))
    pdf.Root.OpenAction = Array([pdf.pages[open_on].obj, Name.Fit])
    pdf.Root.PageLabels = Dictionary(Nums=Array([0, Dictionary(S=Name.D)]))
    pdf.save(os.path.join(OUT, name))


write("one.pdf", [100], 0)
write("three.pdf", [100, 200, 300], 2)
