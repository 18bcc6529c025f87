#!/usr/bin/python3
"""Writes two-page PDF files into the folder given, one per case, and cases.txt listing them
with their colour space (gray or rgb): page 1 paints an image XObject without rotation or skew,
Normal, page 2 the very same under blend mode Multiply, which over the blank page gives the same
colours by way of the image's own raster. Smooth samples, reduced up to 25 times, one to one,
magnified up to 30 times, mirrored, at fractions of a pixel, cut by a clip, reaching past the
page, under constant alpha, and an Indexed image; then the same kinds turned by a quarter turn
either way and mirrored, with /Interpolate, and turned images the object blender keeps to the
image raster on both pages (a soft mask, an image mask); then enlarged images turned by other
angles or skewed, which the object blender stamps row by row straight onto the page. A turned case marked "transposed" in
cases.txt has a page 3 that paints its samples transposed, placed upright where the turned ones
lie (the matrix's numbers are whole or binary fractions, so both placements are the very same
numbers): the same pixels as page 1."""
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
         indexed=False, period=None, interpolate=False, soft_mask=False, image_mask=False,
         transposed=False):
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
    def image_stream(samples, w, h):
        made = pikepdf.Stream(pdf, zlib.compress(samples))
        made.Filter = Name.FlateDecode
        made.Type = Name.XObject
        made.Subtype = Name.Image
        made.Width = w
        made.Height = h
        if not image_mask:
            made.BitsPerComponent = 8
            made.ColorSpace = space
        if interpolate:
            made.Interpolate = True
        return made

    stream = image_stream(data, width, height)
    if image_mask:
        stream.ImageMask = True
        stream.BitsPerComponent = 1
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
    pages = [(image, matrix, ""), (image, matrix, "/M gs ")]
    if transposed:
        # A quarter turn [0 b c 0 e f]: sample (i, j) of the w x h image becomes sample (j, i) of
        # an h x w image, placed by [-c 0 0 -b c+e b+f].
        per = 1 if indexed else comps
        flipped = bytes(data[(j * width + i) * per + k] for i in range(width)
                        for j in range(height) for k in range(per))
        _, b, c, _, e, f = matrix
        pages.append((pdf.make_indirect(image_stream(flipped, height, width)),
                      (-c, 0, 0, -b, c + e, b + f), ""))
    for placed, m, blend in pages:
        content = "q "
        if alpha is not None:
            content += "/A gs "
        content += blend
        if clip:
            content += "%g %g %g %g re W n " % clip
        content += "%s cm /Im Do Q" % " ".join("%.4f" % v for v in m)
        pg = pdf.add_blank_page(page_size=page)
        pg.Resources = Dictionary(XObject=Dictionary(Im=placed), ExtGState=states)
        pg.Contents = pdf.make_stream(content.encode())
    pdf.save("%s/%s.pdf" % (folder, name))
    lines.append("%s %s%s" % (name, "gray" if comps == 1 else "rgb",
                              " transposed" if transposed else ""))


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
# Magnified, but with more samples than the page has pixels: most of it lies off the page.
case("magnifiedPastThePage", 200, 160, 3, (300, 0, 0, 240, -200.3, -150.6), period=9)
case("halfAlpha", 70, 50, 3, (50, 0, 0, 40, 5, 5), alpha=0.5)
case("indexed", 20, 16, 3, (50, 0, 0, 40, 5, 5), indexed=True)
# A quarter turn either way, mirrored both ways, magnified at fractions, reduced, one sample,
# cut by a clip, past the page, under alpha, Indexed, with /Interpolate; the periods of the samples
# as the upright cases have them.
case("quarterLeft", 64, 48, 3, (0, 40, -50, 0, 55, 5), transposed=True)
case("quarterRightGray", 30, 20, 1, (0, -40, 50, 0, 5, 45), period=12, transposed=True)
case("quarterMirrored", 64, 48, 3, (0, 40, 50, 0, 5, 5), transposed=True)
case("quarterMirroredBack", 33, 17, 3, (0, -40, -50, 0, 55, 45), transposed=True)
case("quarterMagnified4Gray", 12, 10, 1, (0, 40, -48, 0, 54.5, 5.25), period=8, transposed=True)
case("quarterOddMagnified", 7, 5, 1, (0, 37.3, -43.1, 0, 50.2, 6.7), period=8)
case("quarterReduced", 301, 223, 3, (0, 40, -50, 0, 55, 5), transposed=True)
case("quarterOneSample", 1, 1, 3, (0, 40, -50, 0, 55, 5), transposed=True)
case("quarterOneRow", 41, 1, 3, (0, 40, -50, 0, 55, 5), period=10, transposed=True)
case("quarterClipped", 120, 100, 3, (0, 40, -50, 0, 55, 5), clip=(12.3, 9.7, 30.2, 21.1), transposed=True)
case("quarterPastThePage", 100, 80, 3, (0, 64, -80, 0, 70.5, -12.25), transposed=True)
case("quarterHalfAlpha", 70, 50, 3, (0, -40, 50, 0, 5, 45), alpha=0.5, transposed=True)
case("quarterIndexed", 20, 16, 3, (0, 40, -50, 0, 55, 5), indexed=True, transposed=True)
case("quarterInterpolated", 9, 7, 3, (0, 40, -50, 0, 55, 5), interpolate=True, period=9, transposed=True)
case("quarterSoftMask", 64, 48, 3, (0, 40, -50, 0, 55, 5), soft_mask=True)
case("quarterImageMask", 64, 48, 1, (0, 40, -50, 0, 55, 5), image_mask=True)


def turned(degrees, sx, sy, e, f, skew=0.0):
    """The matrix of an image sx x sy turned by the angle (and its columns skewed) at (e, f)."""
    a = math.radians(degrees)
    return (sx * math.cos(a), sx * math.sin(a), -sy * math.sin(a) + skew * sx * math.cos(a),
            sy * math.cos(a) + skew * sx * math.sin(a), e, f)


# Enlarged and turned by other angles, skewed, mirrored, cut by a clip, reaching past the page,
# under alpha, Indexed, upwards, a single sample.
case("turned15", 24, 18, 3, turned(15, 40, 30, 12, 5), period=9)
case("turned30Gray", 24, 18, 1, turned(30, 40, 30, 20, 3), period=9)
case("turned45Magnified", 5, 4, 3, turned(45, 30, 24, 30, 2), period=3)
case("turnedBack20", 24, 18, 3, turned(-20, 40, 30, 5, 18), period=9)
case("turnedUpwards", 24, 18, 3, turned(160, 40, 30, 48, 44), period=9)
case("turnedMirrored", 24, 18, 3, (-36, 12, 9, 27, 50, 3), period=9)
case("skewed", 24, 18, 1, turned(0, 40, 30, 5, 5, skew=0.4), period=9)
# Skewed so far that its samples' sides are longer than a pixel at 150 dpi while each row of
# samples is thinner than one: a pixel mixes several samples down the columns.
case("shearedThin", 10, 40, 3, (40, 0, 20, 8, 5, 20), period=3)
case("turnedClipped", 24, 18, 3, turned(25, 40, 30, 15, 2), clip=(14.3, 9.7, 30.2, 21.1), period=9)
case("turnedPastThePage", 24, 18, 3, turned(35, 60, 45, 10, -20.5), period=9)
case("turnedHalfAlpha", 24, 18, 3, turned(15, 40, 30, 12, 5), alpha=0.5, period=9)
case("turnedIndexed", 20, 16, 3, turned(10, 40, 30, 12, 5), indexed=True)
case("turnedOneSample", 1, 1, 3, turned(20, 30, 24, 20, 10))



def short_first_row_under_mask(name):
    """An upright RGB image of 40 x 30 samples whose data ends inside its first row, under a
    luminosity soft mask whose group paints a gray fill, a gray triangle mesh and a shading whose
    function is malformed (not in cases.txt: the test names it). Page 1 paints it Normal,
    page 2 under Multiply, which over the blank page gives the same colours by way of the image's
    own raster."""
    pdf = pikepdf.new()
    image = pikepdf.Stream(pdf, smooth(40, 30, 3, 20)[:70])
    image.Type = Name.XObject
    image.Subtype = Name.Image
    image.Width = 40
    image.Height = 30
    image.BitsPerComponent = 8
    image.ColorSpace = Name.DeviceRGB
    mesh = pikepdf.Stream(pdf, bytes([0, 0, 0, 40, 0, 255, 0, 200, 0, 128, 255, 128]))
    mesh.ShadingType = 4
    mesh.ColorSpace = Name.DeviceGray
    mesh.BitsPerCoordinate = 8
    mesh.BitsPerComponent = 8
    mesh.BitsPerFlag = 8
    mesh.Decode = [0, 60, 0, 50, 0, 1]
    broken = pikepdf.Stream(pdf, b"{ 1 add")
    broken.FunctionType = 4
    broken.Domain = [0, 1]
    broken.Range = [0, 1]
    bad = Dictionary(ShadingType=2, ColorSpace=Name.DeviceGray, Coords=[0, 0, 60, 0],
                     Function=broken)
    group = pikepdf.Stream(pdf, b"0.8 g 0 0 60 50 re f /M sh /B sh")
    group.Type = Name.XObject
    group.Subtype = Name.Form
    group.BBox = [0, 0, 60, 50]
    group.Group = Dictionary(S=Name.Transparency, CS=Name.DeviceGray)
    group.Resources = Dictionary(Shading=Dictionary(M=pdf.make_indirect(mesh),
                                                    B=pdf.make_indirect(bad)))
    mask = Dictionary(Type=Name.ExtGState, SMask=Dictionary(S=Name.Luminosity,
                                                            G=pdf.make_indirect(group)))
    states = Dictionary(S=mask, M=Dictionary(Type=Name.ExtGState, BM=Name.Multiply))
    placed = pdf.make_indirect(image)
    for blend in ("", "/M gs "):
        pg = pdf.add_blank_page(page_size=(60, 50))
        pg.Resources = Dictionary(XObject=Dictionary(Im=placed), ExtGState=states)
        pg.Contents = pdf.make_stream(("q /S gs %s50 0 0 40 5 5 cm /Im Do Q" % blend).encode())
    pdf.save("%s/%s.pdf" % (folder, name))


short_first_row_under_mask("shortFirstRowUnderMask")

with open("%s/cases.txt" % folder, "w") as out:
    out.write("\n".join(lines) + "\n")
