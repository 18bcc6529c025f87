#!/usr/bin/env python3
"""Writes the page-view fixtures of the page geometry tests into a folder (argument 1) with
pikepdf, so that the files come from a writer other than ours: pages turned by quarter turns and
more, with and without a user unit, some media boxes away from the origin."""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]

# (media box, /Rotate or None, /UserUnit or None); the tests list the same rows.
PAGES = [
    ([0, 0, 600, 800], 90, None),
    ([0, 0, 600, 800], 0, 2),
    ([10, 20, 610, 820], 180, None),
    ([10, 20, 610, 820], 270, None),
    ([10, 20, 610, 820], -90, None),
    ([0, 0, 600, 800], 450, None),
    ([0, 0, 300, 200], 90, 1.5),
]


def views(path):
    pdf = pikepdf.new()
    for media, rotate, unit in PAGES:
        page = Dictionary(Type=Name.Page, MediaBox=Array(media))
        if rotate is not None:
            page.Rotate = rotate
        if unit is not None:
            page.UserUnit = unit
        pdf.pages.append(pikepdf.Page(pdf.make_indirect(page)))
    pdf.save(path)


views(OUT + "/views.pdf")
