#!/usr/bin/python3
"""Writes images-painted-over.pdf into the folder given: pages of opaque images (an RGB image
magnified, a gray one turned, an RGB one about one to one) with something painted over them
afterwards, one kind a page: nothing; a translucent fill; an opaque fill in Multiply; an opaque
fill under a luminosity soft mask; a non-isolated transparency group of a translucent fill; a
knockout group of two translucent fills; another image over part of the first; an opaque fill
over part of the images; an image painted translucent; an image with a soft mask of its own over
the others. Each page 420 x 300 points."""
import math
import sys
import zlib

import pikepdf
from pikepdf import Array, Dictionary, Name

folder = sys.argv[1]
pdf = pikepdf.new()


def samples(width, height, comps, period, seed):
    data = bytearray()
    for y in range(height):
        for x in range(width):
            for c in range(comps):
                v = 128 + 90 * math.sin(2 * math.pi * (x + 0.6 * y) / period + c * 1.7)
                v += ((x * seed + y * 7 + c * 13) % 31) - 15
                data.append(max(0, min(255, int(v))))
    return bytes(data)


def image(width, height, comps, seed, smask=None):
    stream = pikepdf.Stream(pdf, zlib.compress(samples(width, height, comps, 23 + seed, seed)))
    stream.Filter = Name.FlateDecode
    stream.Type = Name.XObject
    stream.Subtype = Name.Image
    stream.Width = width
    stream.Height = height
    stream.BitsPerComponent = 8
    stream.ColorSpace = Name.DeviceGray if comps == 1 else Name.DeviceRGB
    if smask is not None:
        stream.SMask = smask
    return pdf.make_indirect(stream)


def form(content, group=None):
    stream = pdf.make_stream(content.encode())
    stream.Type = Name.XObject
    stream.Subtype = Name.Form
    stream.BBox = Array([0, 0, 420, 300])
    stream.Resources = Dictionary(ExtGState=Dictionary(GA=Dictionary(ca=0.5, CA=0.5)))
    if group is not None:
        stream.Group = group
    return pdf.make_indirect(stream)


turn = math.radians(90)
base = ("q 240 0 0 180 20 100 cm /A Do Q\n"
        "q %.4f %.4f %.4f %.4f 380 20 cm /B Do Q\n"
        "q 96 0 0 72 300 200 cm /C Do Q\n") % (
            100 * math.cos(turn), 100 * math.sin(turn), -75 * math.sin(turn),
            75 * math.cos(turn))
mask_group = form("0.3 g 0 0 420 150 re f 0.8 g 0 150 420 150 re f",
                  Dictionary(S=Name.Transparency, CS=Name.DeviceGray))
overlays = [
    "",
    "/GA gs 0.9 0.2 0.1 rg 60 80 200 100 re f",
    "/MU gs 0.9 0.6 0.1 rg 60 80 300 150 re f",
    "/SM gs 0.1 0.2 0.9 rg 40 60 320 200 re f",
    "/G Do",
    "/K Do",
    "q 120 0 0 90 150 150 cm /D Do Q",
    "0.2 0.7 0.3 rg 100 40 50 250 re f",
    "q /GA gs 120 0 0 90 150 150 cm /D Do Q",
    "q 120 0 0 90 150 150 cm /E Do Q",
]
for overlay in overlays:
    pg = pdf.add_blank_page(page_size=(420, 300))
    pg.Resources = Dictionary(
        XObject=Dictionary(
            A=image(64, 48, 3, 5), B=image(80, 60, 1, 7), C=image(200, 150, 3, 11),
            D=image(60, 45, 3, 13), E=image(60, 45, 3, 17, smask=image(60, 45, 1, 19)),
            G=form("/GA gs 0.1 0.6 0.9 rg 50 90 200 120 re f",
                   Dictionary(S=Name.Transparency)),
            K=form("/GA gs 0.8 0.1 0.5 rg 50 90 200 120 re f 0.1 0.8 0.5 rg 150 120 200 120 re f",
                   Dictionary(S=Name.Transparency, K=True))),
        ExtGState=Dictionary(
            GA=Dictionary(ca=0.5, CA=0.5),
            MU=Dictionary(BM=Name.Multiply),
            SM=Dictionary(SMask=Dictionary(S=Name.Luminosity, G=mask_group))))
    pg.Contents = pdf.make_stream((base + overlay).encode())
pdf.save(folder + "/images-painted-over.pdf")
