#!/usr/bin/python3
"""Writes two-page PDF files into the folder given, one per case, and cases.txt listing them
with their colour space (gray or rgb): page 1 paints an image XObject without rotation or skew,
Normal, page 2 the very same under blend mode Multiply, which over the blank page gives the same
colours by way of the image's own raster. Smooth samples, reduced up to 25 times, one to one,
magnified up to 30 times, mirrored, at fractions of a pixel, cut by a clip, reaching past the
page, under constant alpha, and an Indexed image; then the same kinds turned by a quarter turn
either way and mirrored, with /Interpolate, and turned images the object blender keeps to the
image raster on both pages (a soft mask, an image mask)."""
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
         indexed=False, period=None, interpolate=False, soft_mask=False, image_mask=False):
    pdf = pikepdf.new()
    if image_mask:
        # Rows of set and clear runs that shift from row to row.
        row_bytes = (width + 7) // 8
        data = bytes(((x * 37 + y * 11) % 256) if (x + y) % 3 else 0xF0
                     for y in range(height) for x in range(row_bytes))
        space = None
    elif indexed:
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
    if image_mask:
        stream.ImageMask = True
        stream.BitsPerComponent = 1
    else:
        stream.BitsPerComponent = 8
        stream.ColorSpace = space
    if interpolate:
        stream.Interpolate = True
    if soft_mask:
        mask = pikepdf.Stream(pdf, zlib.compress(smooth(width, height, 1, max(width, height) / 3)))
        mask.Filter = Name.FlateDecode
        mask.Type = Name.XObject
        mask.Subtype = Name.Image
        mask.Width = width
        mask.Height = height
        mask.BitsPerComponent = 8
        mask.ColorSpace = Name.DeviceGray
        stream.SMask = pdf.make_indirect(mask)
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
# A quarter turn either way, mirrored both ways, magnified at fractions, reduced, one sample,
# cut by a clip, past the page, under alpha, Indexed, with /Interpolate; the periods of the samples
# as the upright cases have them.
case("quarterLeft", 64, 48, 3, (0, 40, -50, 0, 55, 5))
case("quarterRightGray", 30, 20, 1, (0, -40, 50, 0, 5, 45), period=12)
case("quarterMirrored", 64, 48, 3, (0, 40, 50, 0, 5, 5))
case("quarterMirroredBack", 33, 17, 3, (0, -40, -50, 0, 55, 45))
case("quarterMagnified4Gray", 12, 10, 1, (0, 40, -48, 0, 54.5, 5.25), period=8)
case("quarterOddMagnified", 7, 5, 1, (0, 37.3, -43.1, 0, 50.2, 6.7), period=8)
case("quarterReduced", 301, 223, 3, (0, 40, -50, 0, 55, 5))
case("quarterOneSample", 1, 1, 3, (0, 40, -50, 0, 55, 5))
case("quarterOneRow", 41, 1, 3, (0, 40, -50, 0, 55, 5), period=10)
case("quarterClipped", 120, 100, 3, (0, 40, -50, 0, 55, 5), clip=(12.3, 9.7, 30.2, 21.1))
case("quarterPastThePage", 100, 80, 3, (0, 64, -80, 0, 70.5, -12.25))
case("quarterHalfAlpha", 70, 50, 3, (0, -40, 50, 0, 5, 45), alpha=0.5)
case("quarterIndexed", 20, 16, 3, (0, 40, -50, 0, 55, 5), indexed=True)
case("quarterInterpolated", 9, 7, 3, (0, 40, -50, 0, 55, 5), interpolate=True, period=9)
case("quarterSoftMask", 64, 48, 3, (0, 40, -50, 0, 55, 5), soft_mask=True)
case("quarterImageMask", 64, 48, 1, (0, 40, -50, 0, 55, 5), image_mask=True)

with open("%s/cases.txt" % folder, "w") as out:
    out.write("\n".join(lines) + "\n")
