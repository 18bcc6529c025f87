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


def zigzag(x, y, count, step=0.04):
    """A moveto and count linetos inside a square of 1 by 1 from (x, y)."""
    points = b"%g %g m " % (x, y)
    for i in range(count):
        points += b"%g %g l " % (x + (i % 25) * step, y + (i // 25) * step)
    return points


def dense_fixture():
    pdf = pikepdf.new()
    image = pdf.make_stream(b"\x80", Type=Name.XObject, Subtype=Name.Image, Width=1, Height=1,
                            ColorSpace=Name.DeviceGray, BitsPerComponent=8)
    font = Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Helvetica)
    resources = Dictionary(XObject=Dictionary(Im=image), Font=Dictionary(F1=font))
    page1 = (
        # 1: 121 nodes in one square of 1 by 1: dense.
        zigzag(10, 10, 120) + b"S\n"
        # 2: a sparse line far away.
        b"60 60 m 90 90 l S\n"
        # 3: dense nodes and one node outside the media box: kept.
        + zigzag(10.5, 10.5, 30) + b"-50 -50 l S\n"
        # 4: dense nodes and one node in a sparse cell inside the box: dropped.
        + zigzag(11, 11, 30) + b"50 80 l S\n"
        # 5: a curve whose control points lie in the dense area, its ends far from it.
        b"40 40 m 10.2 10.2 10.3 10.3 45 45 c S\n"
        # 6: text in the dense area, unclipped: not selected.
        b"BT /F1 4 Tf 10 10 Td (x) Tj ET\n"
        # 7: an image clipped by a dense clip inside a group with a sparse clip.
        b"q " + zigzag(12, 12, 40) + b"h W n q 0 0 100 100 re W n 20 0 0 20 30 30 cm /Im Do Q Q\n"
        # 8: an image under the sparse clip alone.
        b"q 0 0 100 100 re W n 20 0 0 20 70 10 cm /Im Do Q\n")
    for content in (page1,):
        entries = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 100, 100]),
                             Resources=resources, Contents=pdf.make_stream(content))
        pdf.pages.append(pikepdf.Page(entries))
    # A small page: a 5 by 5 grid of cells smaller than a fifth of the window, one window.
    small = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 6, 6]), Resources=Dictionary(),
                       Contents=pdf.make_stream(zigzag(1, 1, 120) + b"S 5 5 m 5.5 5.5 l S\n"))
    pdf.pages.append(pikepdf.Page(small))
    # A page far larger than any real one, with a tiny dense spot.
    large = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 14400, 14400]), UserUnit=75000,
                       Resources=Dictionary(),
                       Contents=pdf.make_stream(zigzag(100, 100, 150) + b"S\n"))
    pdf.pages.append(pikepdf.Page(large))
    pdf.save(os.path.join(OUT, "dense.pdf"))


dense_fixture()


def box_props_fixture():
    """Pages for the page-box properties: media box only; crop and trim equal; trim 1 point off
    the crop box; trims 0.4 and 0.6 beyond the media box; an art box 0.3 off the trim box; bleed
    boxes around the trim box by 9 left and right and 0 or 3 top and bottom."""
    pdf = pikepdf.new()
    pages = [
        {},
        {"CropBox": [10, 10, 600, 780], "TrimBox": [10, 10, 600, 780]},
        {"CropBox": [10, 10, 600, 780], "TrimBox": [11, 10, 600, 780]},
        {"TrimBox": [-0.4, 0, 612, 792]},
        {"TrimBox": [0, 0, 612.6, 792]},
        {"TrimBox": [20, 20, 592, 772], "ArtBox": [20.3, 20, 592, 772]},
        {"TrimBox": [20, 20, 592, 772], "BleedBox": [11, 20, 601, 772]},
        {"TrimBox": [20, 20, 592, 772], "BleedBox": [11, 17, 601, 775]},
        {"TrimBox": [20, 20, 592, 772], "BleedBox": [11, 17, 592, 775]},
    ]
    for boxes in pages:
        entries = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 612, 792]),
                             Resources=Dictionary(), Contents=pdf.make_stream(b"0 0 m 1 1 l S"))
        for key, value in boxes.items():
            entries[Name("/" + key)] = Array(value)
        pdf.pages.append(pikepdf.Page(entries))
    pdf.save(os.path.join(OUT, "box_props.pdf"))


box_props_fixture()
