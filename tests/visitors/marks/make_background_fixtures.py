#!/usr/bin/env python3
"""Writes the pages of the background tests into a folder (argument 1) with pikepdf, with the
pages the backgrounds must render like: copies whose content stream gets the expected yellow
rectangle written in by hand.

page.pdf            one 300 x 200 page with the TrimBox 20..280 x 20..180 painting, in this
                    order, a blue square 90..130 x 50..90 (a path), a red image 100..150 x
                    60..110 and a green image 200..240 x 100..140
zero-trim.pdf       the same page with a TrimBox of no size at the origin
ref-trim.pdf        yellow over the TrimBox below everything
ref-all.pdf         yellow over 90..240 x 50..140 (the union of all three) below everything
ref-images.pdf      yellow over 100..240 x 60..140 (the union of the images) after the square and
                    before the images

Usage: make_background_fixtures.py OUT_FOLDER
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]
SQUARE = b"q 0 0 1 rg 90 50 40 40 re f Q\n"
IMAGES = b"q 50 0 0 50 100 60 cm /Im1 Do Q\nq 40 0 0 40 200 100 cm /Im2 Do Q\n"


def yellow(x0, y0, x1, y1):
    return b"q 1 1 0 rg %d %d %d %d re f Q\n" % (x0, y0, x1 - x0, y1 - y0)


def write(name, content, trim=(20, 20, 280, 180)):
    pdf = pikepdf.new()
    images = Dictionary()
    for key, pixel in (("/Im1", b"\xff\x00\x00"), ("/Im2", b"\x00\xff\x00")):
        image = pdf.make_stream(pixel)
        image.Type = Name.XObject
        image.Subtype = Name.Image
        image.Width = 1
        image.Height = 1
        image.BitsPerComponent = 8
        image.ColorSpace = Name.DeviceRGB
        images[key] = image
    page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 300, 200]), TrimBox=Array(trim),
                      Contents=pdf.make_stream(content),
                      Resources=Dictionary(XObject=images))
    pdf.pages.append(pikepdf.Page(page))
    pdf.save(os.path.join(OUT, name))


write("page.pdf", SQUARE + IMAGES)
write("zero-trim.pdf", SQUARE + IMAGES, trim=(0, 0, 0, 0))
write("ref-trim.pdf", yellow(20, 20, 280, 180) + SQUARE + IMAGES)
write("ref-all.pdf", yellow(90, 50, 240, 140) + SQUARE + IMAGES)
write("ref-images.pdf", SQUARE + yellow(100, 60, 240, 140) + IMAGES)
