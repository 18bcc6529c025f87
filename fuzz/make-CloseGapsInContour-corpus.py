#!/usr/bin/env python3
"""Writes the seed corpus of the CloseGapsInContour fuzz target into
fuzz/corpus/CloseGapsInContour/, with pikepdf (run it with the system's /usr/bin/python3).

Seeds: the ring, reversed and scaled fixtures of the gap-closing tests, the contour with a gap
of the contour-selection tests (as contour-gap.pdf), the even-odd star of the offset-path tests
(as offset-star.pdf), and a hostile page: ends
at NaN-like and 1e300 coordinates, a sub-path of one point, a curve that doubles back onto its
start, many short strokes whose ends all lie within the threshold of each other, a zero-width
stroke, a form scaled by 1e-30 and forms nested ten deep.
"""
import os
import shutil
import subprocess
import sys
import tempfile

import pikepdf
from pikepdf import Array, Dictionary, Name

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus", "CloseGapsInContour")
TESTS = os.path.join(HERE, "..", "tests", "visitors", "bleed")


def fixtures():
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([sys.executable, os.path.join(TESTS, "make_gap_fixtures.py"), folder],
                       check=True)
        for name in ("ring.pdf", "reversed.pdf", "scaled.pdf"):
            shutil.copy(os.path.join(folder, name), os.path.join(OUT, name))
        subprocess.run([sys.executable, os.path.join(TESTS, "make_in_contour_fixtures.py"),
                        folder], check=True)
        shutil.copy(os.path.join(folder, "gap.pdf"), os.path.join(OUT, "contour-gap.pdf"))
        subprocess.run([sys.executable, os.path.join(TESTS, "make_offset_fixtures.py"), folder],
                       check=True)
        shutil.copy(os.path.join(folder, "star.pdf"), os.path.join(OUT, "offset-star.pdf"))


def hostile():
    pdf = pikepdf.new()
    content = [b"2 w"]
    # PDF numbers have no exponent: the huge ones are written out in digits.
    huge = b"%.0f" % 1e300
    content.append(b"%s %s m %s -%s l S %s %s m 0 0 l S" % (huge, huge, huge, huge, huge, huge))
    content.append(b"100 100 m S 100 100 m 100 100 l S")
    content.append(b"50 50 m 300 300 -200 -200 50 50.5 c S")
    # Forty strokes whose ends are all within a few points of each other.
    for i in range(40):
        content.append(b"%d %d m %d %d l S" % (10 + i % 3, 10 + i % 4, 12 + i % 2, 11 + i % 3))
    content.append(b"0 w 20 20 m 30 20 l 30 30 l 21 20 l S")
    content.append(b"q /Tiny Do Q q /Deep0 Do Q")
    resources = Dictionary()
    forms = Dictionary()
    forms.Tiny = pdf.make_stream(b"2 w 0 0 m %s 0 l S 0 1 m %s 1 l S" % (huge, huge),
                                 Type=Name.XObject, Subtype=Name.Form,
                                 BBox=Array([0, 0, 1, 1]), Matrix=Array([1e-30, 0, 0, 1e-30, 0, 0]))
    previous = None
    for depth in reversed(range(10)):
        body = b"2 w 0 0 m 10 0 l S 10 1 m 0 1 l S"
        form_resources = Dictionary()
        if previous is not None:
            body += b" q /Deep Do Q"
            form_resources.XObject = Dictionary(Deep=previous)
        previous = pdf.make_stream(body, Type=Name.XObject, Subtype=Name.Form,
                                   BBox=Array([0, 0, 20, 20]), Resources=form_resources,
                                   Matrix=Array([2, 0, 0, 2, 1, 1]))
    forms.Deep0 = previous
    resources.XObject = forms
    page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 300, 300]), Resources=resources)
    page.Contents = pdf.make_stream(b"\n".join(content))
    pdf.pages.append(pikepdf.Page(page))
    pdf.save(os.path.join(OUT, "hostile.pdf"))


os.makedirs(OUT, exist_ok=True)
fixtures()
hostile()
