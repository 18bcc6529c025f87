#!/usr/bin/env python3
"""Writes the fixtures of the object-order tests into a folder (argument 1) with pikepdf, a writer
other than ours.

Each page holds non-overlapping objects, each in a q ... Q block of its own: the filled squares P
(red) and Q (green), and the images I and J (one gray sample each). <name>.pdf holds them in the
order the test starts from, <name>-expected.pdf in the order the change must leave. In the form
files the page draws the form Fm and the image J, and the form holds P and I.

Usage: make_layering_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]

OBJECTS = {
    "P": b"q 1 0 0 rg 10 10 30 30 re f Q\n",
    "Q": b"q 0 1 0 rg 50 10 30 30 re f Q\n",
    "I": b"q 30 0 0 30 10 60 cm /Im1 Do Q\n",
    "J": b"q 30 0 0 30 50 60 cm /Im2 Do Q\n",
    "Fm": b"q /Fm1 Do Q\n",
}

# name: (order at the start, order expected); a pair of strings for a form file, the page's
# objects then the form's.
CASES = {
    "to-front": ("P I J", "I J P"),
    "to-back": ("I J P", "P I J"),
    "forward": ("P I J", "I P J"),
    "backward": ("I J P", "I P J"),
    "two-forward": ("P Q I J", "I P Q J"),
    "two-to-back": ("I P J Q", "P Q I J"),
    "front-most": ("I J P", "I J P"),
    "form-to-front": (("Fm J", "P I"), ("Fm J", "I P")),
}


def image(pdf, gray):
    return pdf.make_stream(bytes([gray]), Type=Name.XObject, Subtype=Name.Image, Width=1,
                           Height=1, ColorSpace=Name.DeviceGray, BitsPerComponent=8)


def content(order):
    return b"".join(OBJECTS[name] for name in order.split())


def write(name, order):
    pdf = pikepdf.new()
    images = Dictionary(Im1=image(pdf, 64), Im2=image(pdf, 160))
    if isinstance(order, tuple):
        page_order, form_order = order
        form = pdf.make_stream(content(form_order), Type=Name.XObject, Subtype=Name.Form,
                               BBox=Array([0, 0, 200, 200]),
                               Resources=Dictionary(XObject=images))
        xobjects = Dictionary(Im1=images.Im1, Im2=images.Im2, Fm1=form)
    else:
        page_order = order
        xobjects = images
    page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 200, 200]),
                      Resources=Dictionary(XObject=xobjects),
                      Contents=pdf.make_stream(content(page_order)))
    pdf.pages.append(pikepdf.Page(page))
    pdf.save(os.path.join(OUT, name))


for case, (start, expected) in CASES.items():
    write(case + ".pdf", start)
    write(case + "-expected.pdf", expected)
