#!/usr/bin/python3
"""Writes two-page PDF files into the folder given, one per case, and cases.txt listing them
with their colour space (gray or rgb): page 1 paints an image XObject without rotation or skew,
Normal, page 2 the very same under blend mode Multiply, which over the blank page gives the same
colours by way of the image's own raster. Smooth samples, reduced up to 25 times, one to one,
magnified up to 30 times, mirrored, at fractions of a pixel, cut by a clip, reaching past the
page, under constant alpha, and an Indexed image."""
import math
import sys
import zlib

import pikepdf
from pikepdf import Array, Dictionary, Name

folder = sys.argv[1]
lines = []


def smooth(width, height, comps, period):
    data = bytearray()
    for y in range(height):
        for x in range(width):
            for c in range(comps):
                v = 128 + 100 * math.sin(2 * math.pi * (x + 0.7 * y) / period + c * 1.9)
                data.append(int(round(v)))
    return bytes(data)


def case(name, width, height, comps, matrix, page=(60, 50), clip=None, alpha=None,
         indexed=False, period=None):
    pdf = pikepdf.new()
    if indexed:
        # 16 palette entries of slowly varying colours, each sample an index one away from its
        # neighbours'.
        palette = bytes(int(128 + 100 * math.sin(i * 0.3 + c * 1.9)) for i in range(16)
                        for c in range(3))
        data = bytes(abs((x + y) % 30 - 15) for y in range(height) for x in range(width))
        space = Array([Name.Indexed, Name.DeviceRGB, 15, pikepdf.String(palette)])
    else:
        data = smooth(width, height, comps, period or max(width, height) / 2)
        space = Name.DeviceGray if comps == 1 else Name.DeviceRGB
    stream = pikepdf.Stream(pdf, zlib.compress(data))
    stream.Filter = Name.FlateDecode
    stream.Type = Name.XObject
    stream.Subtype = Name.Image
    stream.Width = width
    stream.Height = height
    stream.BitsPerComponent = 8
    stream.ColorSpace = space
    image = pdf.make_indirect(stream)
    states = Dictionary(M=Dictionary(Type=Name.ExtGState, BM=Name.Multiply))
    if alpha is not None:
        states.A = Dictionary(Type=Name.ExtGState, ca=alpha)
    for blend in ("", "/M gs "):
        content = "q "
        if alpha is not None:
            content += "/A gs "
        content += blend
        if clip:
            content += "%g %g %g %g re W n " % clip
        content += "%s cm /Im Do Q" % " ".join("%.4f" % m for m in matrix)
        pg = pdf.add_blank_page(page_size=page)
        pg.Resources = Dictionary(XObject=Dictionary(Im=image), ExtGState=states)
        pg.Contents = pdf.make_stream(content.encode())
    pdf.save("%s/%s.pdf" % (folder, name))
    lines.append("%s %s" % (name, "gray" if comps == 1 else "rgb"))


case("reduced25", 500, 400, 3, (20, 0, 0, 16, 20.3, 10.6))
case("reduced6Gray", 240, 180, 1, (40, 0, 0, 30, 5, 5))
case("reduced1_7", 85, 68, 3, (50, 0, 0, 40, 4.25, 3.5))
case("oneToOne", 48, 40, 3, (48, 0, 0, 40, 6, 5))
case("magnified4Gray", 12, 10, 1, (48, 0, 0, 40, 6.5, 5.25), period=8)
case("magnified30", 2, 2, 3, (50, 0, 0, 40, 5, 5), period=3)
case("mirrored", 64, 48, 3, (-50, 0, 0, -40, 55, 45))
case("upsideDown", 30, 20, 1, (50, 0, 0, -40, 5, 45), period=12)
case("clipped", 120, 100, 3, (50, 0, 0, 40, 5, 5), clip=(12.3, 9.7, 30.2, 21.1))
case("pastThePage", 100, 80, 3, (80, 0, 0, 64, -20.5, -12.25))
case("halfAlpha", 70, 50, 3, (50, 0, 0, 40, 5, 5), alpha=0.5)
case("indexed", 20, 16, 3, (50, 0, 0, 40, 5, 5), indexed=True)

with open("%s/cases.txt" % folder, "w") as out:
    out.write("\n".join(lines) + "\n")
