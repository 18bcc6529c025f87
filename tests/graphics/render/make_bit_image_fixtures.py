#!/usr/bin/python3
"""Writes bit-images.pdf into the folder given: 1-bit images reduced far below their samples,
each drawn several times. Page 1: a 2 x 2 Indexed image with a 1-bit soft mask of 3,001 x 400
samples, drawn at several scales, mirrored both ways, turned by 10 degrees once, and from a form
drawn twice. Page 2: a stencil mask of 2,003 x 500 samples with Decode [1 0], reduced, mirrored
and sheared, and another of the same size drawn between its drawings. Page 3: a soft mask whose
data ends in the middle of a row."""
import sys
import zlib

import pikepdf
from pikepdf import Array, Dictionary, Name

folder = sys.argv[1]
pdf = pikepdf.new()


def bits(width, height, seed):
    """Rows padded to whole bytes: blocks and stripes of long runs with scattered exceptions;
    the padding bits are set."""
    data = bytearray()
    state = seed
    for y in range(height):
        row = 0
        count = 0
        for x in range(width):
            state = (state * 1664525 + 1013904223) % 2**32
            on = ((x // 37 + y // 23) % 3 == 0) or (200 < x % 611 < 260 and y % 50 < 30)
            if state >> 29 == 0:
                on = not on
            row = (row << 1) | (1 if on else 0)
            count += 1
            if count == 8:
                data.append(row)
                row = 0
                count = 0
        if count:
            data.append(((row << (8 - count)) | ((1 << (8 - count)) - 1)) & 0xFF)
    return bytes(data)


def mask_image(width, height, seed, keep=None):
    data = bits(width, height, seed)
    if keep is not None:
        data = data[:keep]
    stream = pikepdf.Stream(pdf, zlib.compress(data))
    stream.Filter = Name.FlateDecode
    stream.Type = Name.XObject
    stream.Subtype = Name.Image
    stream.Width = width
    stream.Height = height
    stream.BitsPerComponent = 1
    stream.ColorSpace = Name.DeviceGray
    return pdf.make_indirect(stream)


def palette_image(smask):
    stream = pikepdf.Stream(pdf, bytes([0x40, 0x80]))
    stream.Type = Name.XObject
    stream.Subtype = Name.Image
    stream.Width = 2
    stream.Height = 2
    stream.BitsPerComponent = 1
    stream.ColorSpace = Array([Name.Indexed, Name.DeviceRGB, 1,
                               pikepdf.String(bytes([20, 40, 160, 230, 120, 10]))])
    stream.SMask = smask
    return pdf.make_indirect(stream)


def add_page(content, xobjects):
    page = pdf.add_blank_page(page_size=(400, 300))
    page.Resources = Dictionary(XObject=Dictionary(xobjects))
    page.Contents = pdf.make_stream(content.encode())


# Page 1: the soft-masked image, also from a form drawn twice.
image = palette_image(mask_image(3001, 400, 7))
form = pikepdf.Stream(pdf, b"q 120 0 0 16 0 0 cm /Im Do Q")
form.Type = Name.XObject
form.Subtype = Name.Form
form.BBox = Array([0, 0, 120, 16])
form.Resources = Dictionary(XObject=Dictionary({"/Im": image}))
form = pdf.make_indirect(form)
add_page("\n".join([
    "q 180 0 0 24 10 260 cm /Im Do Q",
    "q 181.3 0 0 24.4 10.6 226.2 cm /Im Do Q",
    "q -150 0 0 20 390 200 cm /Im Do Q",
    "q 150 0 0 -20 20 190 cm /Im Do Q",
    "q 97.48 17.19 -3.47 19.70 200 120 cm /Im Do Q",
    "q 1 0 0 1 30 60 cm /Fm Do Q",
    "q 1.5 0 0 1.5 180 20 cm /Fm Do Q",
]), {"/Im": image, "/Fm": form})


def stencil_mask(width, height, seed, decode):
    stencil = pikepdf.Stream(pdf, zlib.compress(bits(width, height, seed)))
    stencil.Filter = Name.FlateDecode
    stencil.Type = Name.XObject
    stencil.Subtype = Name.Image
    stencil.Width = width
    stencil.Height = height
    stencil.BitsPerComponent = 1
    stencil.ImageMask = True
    if decode:
        stencil.Decode = Array(decode)
    return pdf.make_indirect(stencil)


# Page 2: a stencil mask with Decode [1 0] in three colours, and another one of the same size
# drawn between its drawings.
add_page("\n".join([
    "q 0.8 0.1 0.1 rg 200 0 0 50 10 240 cm /St Do Q",
    "q 0.5 0.5 0.1 rg 160 0 0 40 220 250 cm /Sm Do Q",
    "q 0.1 0.3 0.9 rg -170 0 0 42 380 180 cm /St Do Q",
    "q 0.1 0.3 0.9 rg 150 0 20 -38 20 170 cm /St Do Q",
    "q 0.5 0.5 0.1 rg 90 0 0 -22 20 30 cm /Sm Do Q",
    "q 0.2 0.6 0.2 rg 120.5 0 0 30.2 200.25 40.75 cm /St Do Q",
]), {"/St": stencil_mask(2003, 500, 11, [1, 0]), "/Sm": stencil_mask(2003, 500, 3, None)})

# Page 3: a soft mask whose data ends 123 rows and 50 bytes in.
truncated = palette_image(mask_image(2401, 300, 5, keep=301 * 123 + 50))
add_page("\n".join([
    "q 250 0 0 60 20 200 cm /Im Do Q",
    "q 120 0 0 -30 200 120 cm /Im Do Q",
]), {"/Im": truncated})

pdf.save("%s/bit-images.pdf" % folder)
