#!/usr/bin/env python3
"""Writes the fixtures of the object-geometry pane runs into the folder given:

sizes.pdf   one page of filled rectangles and an image whose widths on the page lie on both sides
            of 100 points, some through a scaling or a quarter turn of the matrix;
nodes.pdf   pages of line art with 400, 500, 501 and 750 nodes, and a page drawing a form of 260
            nodes twice;
trims.pdf   pages with and without a /TrimBox, every trim box differing from its page's crop box.
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]


def page(pdf, content, resources=None, **boxes):
    entries = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 612, 792]),
                         Resources=resources if resources is not None else Dictionary(),
                         Contents=pdf.make_stream(content))
    for key, value in boxes.items():
        entries[Name("/" + key)] = Array(value)
    pdf.pages.append(pikepdf.Page(entries))


def sizes():
    pdf = pikepdf.new()
    image = pdf.make_stream(b"\x00\xff\x00\xff", Type=Name.XObject, Subtype=Name.Image, Width=2,
                            Height=2, ColorSpace=Name.DeviceGray, BitsPerComponent=8)
    content = b"\n".join([
        b"0.5 g 10 10 50 20 re f",
        b"10 40 99.5 20 re f",
        b"10 70 100.5 20 re f",
        b"10 100 150 20 re f",
        b"q 2 0 0 1 0 0 cm 10 130 60 20 re f Q",
        b"q 0 1 -1 0 400 10 cm 0 0 40 160 re f Q",
        b"q 0 1 -1 0 400 300 cm 0 0 140 80 re f Q",
        b"q 120 0 0 30 300 500 cm /Im1 Do Q",
        b"q 80 0 0 30 300 600 cm /Im1 Do Q",
        b"20 400 m 180 420 l 60 470 l h f",
    ])
    page(pdf, content, Dictionary(XObject=Dictionary(Im1=image)))
    pdf.save(os.path.join(OUT, "sizes.pdf"))


def lines(count, x=10, y=10):
    """A path of count nodes: a moveto and count - 1 linetos, stroked."""
    ops = [b"%d %d m" % (x, y)]
    for i in range(1, count):
        ops.append(b"%d %d l" % (x + (i % 50) * 10, y + (i // 50) * 10))
    ops.append(b"S")
    return b"\n".join(ops)


def nodes():
    pdf = pikepdf.new()
    for count in (400, 500, 501, 750):
        page(pdf, lines(count))
    form = pdf.make_stream(lines(260), Type=Name.XObject, Subtype=Name.Form,
                           BBox=Array([0, 0, 612, 792]))
    page(pdf, b"q /Fm1 Do Q q 1 0 0 1 0 300 cm /Fm1 Do Q",
         Dictionary(XObject=Dictionary(Fm1=form)))
    page(pdf, b"10 10 100 100 re f 200 200 m 300 300 l S")
    pdf.save(os.path.join(OUT, "nodes.pdf"))


def trims():
    pdf = pikepdf.new()
    for boxes in ({}, {"TrimBox": [20, 20, 592, 772]}, {"CropBox": [5, 5, 607, 787]},
                  {"CropBox": [5, 5, 607, 787], "TrimBox": [30, 30, 582, 762]},
                  {"BleedBox": [10, 10, 602, 782]}):
        page(pdf, b"0 0 m 1 1 l S", **boxes)
    pdf.save(os.path.join(OUT, "trims.pdf"))


sizes()
nodes()
trims()
