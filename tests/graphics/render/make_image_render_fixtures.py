#!/usr/bin/python3
"""Writes one-page PDF files into the folder given, each painting one image XObject through a
matrix on a white page: smooth images reduced up to 20 times, at one sample per point,
magnified up to 40 times, rotated, skewed, colour-keyed, soft-masked with Matte, an image mask
and an inline image. cases.txt lists per case: name, image object number, gray (1) or RGB (0), page width and
height, the six numbers of the matrix (object number 0: an inline image in the page's content), whether it is magnified (its sample edges are left out
of comparisons), the soft mask's object number (0 for none) and, for an image mask, the fill
gray (else -1), whether it is held against MuPDF alone, and the
image's width and height in samples."""
import math
import sys
import zlib

import pikepdf
from pikepdf import Array, Dictionary, Name

folder = sys.argv[1]
lines = []


def smooth(width, height, comps, period):
    """Slowly varying samples: a period of the given number of samples along each axis."""
    data = bytearray()
    for y in range(height):
        for x in range(width):
            for c in range(comps):
                v = 128 + 100 * math.sin(2 * math.pi * (x + 0.7 * y) / period + c * 1.9)
                data.append(int(round(v)))
    return bytes(data)


def blocky(width, height, comps, seed):
    """Arbitrary samples for magnified images, whose sample edges are not compared."""
    return bytes((i * seed + 23) % 256 for i in range(width * height * comps))


def case(name, width, height, comps, data, page, matrix, magnified=False, bits=8, mask=None,
         smask=None, stencil=-1, mupdf_only=False):
    pdf = pikepdf.new()
    stream = pikepdf.Stream(pdf, zlib.compress(data))
    stream.Filter = Name.FlateDecode
    stream.Type = Name.XObject
    stream.Subtype = Name.Image
    stream.Width = width
    stream.Height = height
    stream.BitsPerComponent = bits
    if stencil >= 0:
        stream.ImageMask = True
    else:
        stream.ColorSpace = Name.DeviceGray if comps == 1 else Name.DeviceRGB
    if mask is not None:
        stream.Mask = Array(mask)
    smask_number = 0
    if smask is not None:
        sm_width, sm_height, sm_data, matte = smask
        sm = pikepdf.Stream(pdf, zlib.compress(sm_data))
        sm.Filter = Name.FlateDecode
        sm.Type = Name.XObject
        sm.Subtype = Name.Image
        sm.Width = sm_width
        sm.Height = sm_height
        sm.BitsPerComponent = 8
        sm.ColorSpace = Name.DeviceGray
        if matte is not None:
            sm.Matte = Array(matte)
        stream.SMask = pdf.make_indirect(sm)
        smask_number = stream.SMask.objgen[0]
    image = pdf.make_indirect(stream)
    fill = "%g g " % stencil if stencil >= 0 else ""
    content = ("q %s%s cm /Im Do Q" % (fill, " ".join("%.6f" % m for m in matrix))).encode()
    page_obj = pdf.add_blank_page(page_size=page)
    page_obj.Resources = Dictionary(XObject=Dictionary(Im=image))
    page_obj.Contents = pdf.make_stream(content)
    pdf.save("%s/%s.pdf" % (folder, name))
    # Saving numbers the objects afresh: the numbers listed are those of the saved file.
    saved = pikepdf.open("%s/%s.pdf" % (folder, name))
    im = saved.pages[0].Resources.XObject.Im
    number = im.objgen[0]
    smask_number = im.SMask.objgen[0] if smask is not None else 0
    gray = 1 if comps == 1 or stencil >= 0 else 0
    lines.append("%s %d %d %d %d %s %d %d %g %d %d %d" % (
        name, number, gray, page[0], page[1], " ".join("%.6f" % m for m in matrix),
        1 if magnified else 0, smask_number, stencil, 1 if mupdf_only else 0, width, height))


# Reduced: smooth images whose period spans many device pixels. poppler resamples reduced and
# one-to-one images about half a pixel away from MuPDF (the two differ by 7 to 10 levels on
# average on these pages), so those are held against MuPDF alone.
case("reduced20", 400, 400, 3, smooth(400, 400, 3, 400), (40, 40), (20, 0, 0, 20, 10, 10),
     mupdf_only=True)
case("reduced4", 200, 160, 1, smooth(200, 160, 1, 160), (70, 60), (50, 0, 0, 40, 10, 10),
     mupdf_only=True)
case("reduced1_5", 96, 96, 3, smooth(96, 96, 3, 60), (84, 84), (64, 0, 0, 64, 10, 10),
     mupdf_only=True)
# One sample per device pixel.
case("unit", 64, 48, 3, blocky(64, 48, 3, 37), (80, 64), (64, 0, 0, 48, 8, 8), mupdf_only=True)
# Magnified.
case("magnified4", 24, 24, 1, smooth(24, 24, 1, 12), (116, 116), (96, 0, 0, 96, 10, 10),
     magnified=True)
case("magnified40", 4, 3, 3, blocky(4, 3, 3, 71), (180, 140), (160, 0, 0, 120, 10, 10),
     magnified=True)
# Rotated by 30 degrees and skewed.
c, s = 64 * math.cos(math.pi / 6), 64 * math.sin(math.pi / 6)
case("rotated30", 12, 12, 3, blocky(12, 12, 3, 41), (110, 110), (c, s, -s, c, 50, 10),
     magnified=True)
case("skewed", 10, 10, 1, blocky(10, 10, 1, 43), (100, 80), (60, 0, 20, 50, 10, 10),
     magnified=True)
case("reducedRotated", 300, 300, 3, smooth(300, 300, 3, 300), (60, 60),
     (30 * 0.8, 30 * 0.6, -30 * 0.6, 30 * 0.8, 30, 8), mupdf_only=True)
# Colour key: samples whose red lies in 0..90 are masked out.
case("colourkey", 8, 8, 3, blocky(8, 8, 3, 53), (100, 100), (80, 0, 0, 80, 10, 10),
     magnified=True, mask=[0, 90, 0, 255, 0, 255])
# Soft mask with Matte: colour pre-blended with white by the mask.
alpha = bytes((x * 16 + y * 3) % 256 for y in range(16) for x in range(16))
colour = bytearray()
raw = blocky(16, 16, 3, 29)
for i in range(256):
    a = alpha[i] / 255.0
    for k in range(3):
        # c' = m + a (c - m) with Matte m = 1.
        colour.append(int(round(255 + a * (raw[3 * i + k] - 255))))
case("smaskmatte", 16, 16, 3, bytes(colour), (100, 100), (80, 0, 0, 80, 10, 10),
     magnified=True, smask=(16, 16, alpha, [1, 1, 1]))
case("smask", 16, 16, 3, raw, (100, 100), (80, 0, 0, 80, 10, 10), magnified=True,
     smask=(16, 16, alpha, None))
# An image mask painted in 0.3 gray.
case("stencil", 8, 8, 1, bytes((i * 37) % 256 for i in range(8)), (100, 100),
     (80, 0, 0, 80, 10, 10), magnified=True, bits=1, stencil=0.3)

# An inline image: its content bytes are also written beside the file, for the reader to parse.
inline_data = blocky(6, 5, 3, 61)
inline_content = (b"q 72 0 0 60 14 20 cm BI /W 6 /H 5 /CS /RGB /BPC 8 ID " + inline_data +
                  b" EI Q")
inline_pdf = pikepdf.new()
inline_page = inline_pdf.add_blank_page(page_size=(100, 100))
inline_page.Contents = inline_pdf.make_stream(inline_content)
inline_pdf.save("%s/inline.pdf" % folder)
with open("%s/inline.content" % folder, "wb") as out:
    out.write(inline_content)
lines.append("inline 0 0 100 100 72 0 0 60 14 20 1 0 -1 0 6 5")

with open("%s/cases.txt" % folder, "w") as out:
    out.write("\n".join(lines) + "\n")

# Whole pages only (pages.txt): the graphics state's soft mask beside an image's own /SMask,
# the same state over an inline image, a turned image cut by a clip, and an image wholly
# outside its clip.
page_lines = []


def page_case(name, content, images, group=None):
    pdf = pikepdf.new()
    pg = pdf.add_blank_page(page_size=(100, 100))
    xobjects = Dictionary()
    for key, (width, height, comps, data, smask) in images.items():
        st = pikepdf.Stream(pdf, zlib.compress(data))
        st.Filter = Name.FlateDecode
        st.Type = Name.XObject
        st.Subtype = Name.Image
        st.Width = width
        st.Height = height
        st.BitsPerComponent = 8
        st.ColorSpace = Name.DeviceGray if comps == 1 else Name.DeviceRGB
        if smask is not None:
            sm = pikepdf.Stream(pdf, zlib.compress(smask))
            sm.Filter = Name.FlateDecode
            sm.Type = Name.XObject
            sm.Subtype = Name.Image
            sm.Width = width
            sm.Height = height
            sm.BitsPerComponent = 8
            sm.ColorSpace = Name.DeviceGray
            st.SMask = pdf.make_indirect(sm)
        xobjects[Name("/" + key)] = pdf.make_indirect(st)
    resources = Dictionary(XObject=xobjects)
    if group:
        # A luminosity soft mask: a gray ramp from black (left) to white (right).
        ramp = pdf.make_stream(b"0 0 0 rg 0 0 50 100 re f 1 1 1 rg 50 0 50 100 re f")
        ramp.Type = Name.XObject
        ramp.Subtype = Name.Form
        ramp.BBox = Array([0, 0, 100, 100])
        ramp.Group = Dictionary(S=Name.Transparency, CS=Name.DeviceGray)
        resources.ExtGState = Dictionary(GS=Dictionary(
            SMask=Dictionary(S=Name.Luminosity, G=ramp)))
    pg.Resources = resources
    pg.Contents = pdf.make_stream(content)
    pdf.save("%s/%s.pdf" % (folder, name))
    page_lines.append(name)


half = bytes(255 if x < 8 else 96 for y in range(16) for x in range(16))
page_case("ownSoftMaskOverState", b"q /GS gs 80 0 0 80 10 10 cm /S Do Q",
          {"S": (16, 16, 3, smooth(16, 16, 3, 24), half)}, group=True)
page_case("inlineUnderStateSoftMask",
          b"q /GS gs 80 0 0 80 10 10 cm BI /W 4 /H 4 /CS /G /BPC 8 ID " +
          bytes((x * 60) for y in range(4) for x in range(4)) + b" EI Q", {}, group=True)
c30, s30 = 60 * math.cos(math.pi / 6), 60 * math.sin(math.pi / 6)
page_case("turnedAndClipped",
          b"q 20 20 55 45 re W n %.4f %.4f %.4f %.4f 45 5 cm /T Do Q" % (c30, s30, -s30, c30),
          {"T": (24, 24, 3, smooth(24, 24, 3, 30), None)})
page_case("outsideItsClip", b"q 0 0 10 10 re W n 60 0 0 60 30 30 cm /T Do Q",
          {"T": (8, 8, 3, blocky(8, 8, 3, 19), None)})

with open("%s/pages.txt" % folder, "w") as out:
    out.write("\n".join(page_lines) + "\n")
