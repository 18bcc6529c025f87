#!/usr/bin/env python3
"""Writes the fixtures of the image-cropping tests into a folder (argument 1) with pikepdf, a
writer other than ours. Every page is 200 x 200 and paints one image XObject /Im0.

noclip: a 100 x 100 gray image over the page, no clip.
inside: the same inside a clip larger than the image.
half: a 1000 x 10 gray ramp placed 200 wide, its clip the left half of the page.
right: the same ramp clipped to the right half.
miss: the ramp clipped to a rectangle off the image.
border: a 100 x 100 RGB image, white but for red columns 30..59 of rows 20..49.
border-apart: the same clipped to a corner away from the red block.
cmyk-border: the same in CMYK (white all zeros).
white: an all-white RGB image.
smask: a 100 x 100 gray image with a 50 x 50 soft ramp as mask, clipped to the left half.
trim: the 100 x 100 gray image over a page whose TrimBox is the left half.

Usage: make_crop_image_fixtures.py OUT_FOLDER
"""
import os
import sys
import zlib

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]


def image(pdf, width, height, space, data, **extra):
    return pdf.make_stream(zlib.compress(data), Type=Name.XObject, Subtype=Name.Image,
                           Width=width, Height=height, ColorSpace=space, BitsPerComponent=8,
                           Filter=Name.FlateDecode, **extra)


def write(name, make_image, content, **page_extra):
    pdf = pikepdf.new()
    page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 200, 200]),
                      Resources=Dictionary(XObject=Dictionary(Im0=make_image(pdf))),
                      Contents=pdf.make_stream(content), **page_extra)
    pdf.pages.append(pikepdf.Page(page))
    pdf.save(os.path.join(OUT, name + ".pdf"))


def gray(pdf):
    return image(pdf, 100, 100, Name.DeviceGray,
                 bytes((x * 2 + y) % 256 for y in range(100) for x in range(100)))


def ramp(pdf):
    return image(pdf, 1000, 10, Name.DeviceGray,
                 bytes((x // 4) % 256 for y in range(10) for x in range(1000)))


def bordered(white, ink, space):
    def make(pdf):
        data = b"".join(ink if 30 <= x < 60 and 20 <= y < 50 else white
                        for y in range(100) for x in range(100))
        return image(pdf, 100, 100, space, data)
    return make


def masked(pdf):
    mask = image(pdf, 50, 50, Name.DeviceGray,
                 bytes(255 - 2 * x - y for y in range(50) for x in range(50)))
    return image(pdf, 100, 100, Name.DeviceGray,
                 bytes((x + y) % 256 for y in range(100) for x in range(100)), SMask=mask)


FULL = b"q 200 0 0 200 0 0 cm /Im0 Do Q\n"
write("noclip", gray, FULL)
write("inside", gray, b"q -10 -10 220 220 re W n " + FULL + b"Q\n")
RAMP = b"q 200 0 0 20 0 50 cm /Im0 Do Q\n"
write("half", ramp, b"q 0 0 100 200 re W n " + RAMP + b"Q\n")
write("right", ramp, b"q 100 0 100 200 re W n " + RAMP + b"Q\n")
write("miss", ramp, b"q 0 150 200 40 re W n " + RAMP + b"Q\n")
write("border", bordered(b"\xff\xff\xff", b"\xff\x00\x00", Name.DeviceRGB), FULL)
write("border-apart", bordered(b"\xff\xff\xff", b"\xff\x00\x00", Name.DeviceRGB),
      b"q 150 0 50 40 re W n " + FULL + b"Q\n")
write("cmyk-border", bordered(b"\x00\x00\x00\x00", b"\x00\xff\xff\x00", Name.DeviceCMYK), FULL)
write("white", bordered(b"\xff\xff\xff", b"\xff\xff\xff", Name.DeviceRGB), FULL)
write("smask", masked, b"q 0 0 100 200 re W n " + FULL + b"Q\n")
write("trim", gray, FULL, TrimBox=Array([0, 0, 100, 200]))
