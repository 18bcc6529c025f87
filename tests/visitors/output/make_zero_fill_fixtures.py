#!/usr/bin/env python3
"""Writes zero-fill.pdf into the folder given: one page per case, each holding the content below
(a 200 by 200 media box). The test names the sub-paths that enclose no area."""

import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

PAGES = [
    b"10 10 m 100 100 l h f",                    # a line closed back: zero fill
    b"10 10 m 100 100 l 100 10 l h f",           # a triangle
    b"10 10 m 100 100 l h B",                    # the line, also stroked: not examined
    b"10 10 m 100 100 l 10 10 l f",              # out and straight back
    b"10 10 m 100 100 l h W n 0 0 50 50 re f",   # a clip of no area, and a rectangle
    b"10 10 m 10 10 10 10 10 10 c f",            # a curve that never leaves its start
    b"10 10 50 0 re f 20 20 0 0 re f",           # rectangles of no height, of no size
    b"10 10 m 100 100 l h 10 10 m 100 100 l 100 10 l h f",  # two sub-paths, one of no area
    b"10 10 m 100 100 l h S",                    # stroked only: not examined
    b"10 10 m 50 90 60 60 v 10 10 l f",          # a short curve and a line back: an area
]


def main(folder):
    pdf = pikepdf.new()
    for text in PAGES:
        page = pikepdf.Page(Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 200, 200])))
        page.obj.Contents = pdf.make_stream(text)
        pdf.pages.append(page)
    pdf.save(folder + "/zero-fill.pdf")


if __name__ == "__main__":
    main(sys.argv[1])
