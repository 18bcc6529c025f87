#!/usr/bin/env python3
"""Writes the seed corpus of the BleedAroundContour fuzz target into
fuzz/corpus/BleedAroundContour/, with pikepdf (run it with the system's /usr/bin/python3).

Seeds: the contour, clip, trim-box, extension, raster and clip-group fixtures of the
bleed-around-contour tests, and a hostile
file: a contour at 1e300 written in digits, a contour touching itself in one point, a contour a
billion points wide, one a billionth of a point wide, a square under two scalings by 1e200 (its
display coordinates overflow to infinity and their differences to NaN), a closed path of one
point repeated, and a page turned by 90 degrees with a zero /UserUnit.
"""
import os
import shutil
import subprocess
import sys
import tempfile

import pikepdf
from pikepdf import Array, Dictionary, Name

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus", "BleedAroundContour")
TESTS = os.path.join(HERE, "..", "tests", "visitors", "bleed")


def fixtures():
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([sys.executable, os.path.join(TESTS, "make_contour_bleed_fixtures.py"),
                        folder], check=True)
        for name in ("contours.pdf", "clip.pdf", "trim.pdf", "extend.pdf", "raster.pdf",
                     "clipgroup.pdf"):
            shutil.copy(os.path.join(folder, name), os.path.join(OUT, name))


def hostile():
    big = "1" + "0" * 300
    pages = [
        ("%s %s m %s 0 l 0 %s l h S\n" % (big, big, big, big)).encode(),
        b"100 100 m 200 200 l 300 100 l 200 200 l 100 300 l h S\n",
        b"0 0 m 1000000000 0 l 1000000000 1000000000 l 0 1000000000 l h S\n",
        b"0 0 m 0.000000001 0 l 0.000000001 0.000000001 l h S\n",
        b"q 1e200 0 0 1e200 0 0 cm 1e200 0 0 1e200 0 0 cm 0 0 1 1 re S Q\n",
        b"5 5 m 5 5 l 5 5 l 5 5 l h S\n",
    ]
    pdf = pikepdf.new()
    for i, content in enumerate(pages):
        page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 400, 400]),
                          TrimBox=Array([20, 20, 380, 380]))
        if i == len(pages) - 1:
            page.Rotate = 90
            page.UserUnit = 0
        page.Contents = pdf.make_stream(content)
        pdf.pages.append(pikepdf.Page(page))
    pdf.save(os.path.join(OUT, "hostile.pdf"))


os.makedirs(OUT, exist_ok=True)
fixtures()
hostile()
