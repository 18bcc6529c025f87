#!/usr/bin/python3
"""Fixtures of the image items' profile runs, written by pikepdf (PIL encodes the JPEG, JPEG 2000
and CCITT data) into the folder given as the first argument. Every page draws one image XObject
/Im0 once, so that each image is one finding of the page.

  kinds.pdf         one page per image: grey Flate, RGB DCT (smooth, a high compression ratio),
                    grey DCT (noise, a low ratio), grey LZW, RGB RunLength, grey JPEG 2000
                    (lossless, its space DeviceGray in the dictionary), grey
                    without a filter, RGB only ASCII85, a small RGB Flate (40 x 40), 16-bit RGB
                    Flate, 1-bit Flate, 1-bit LZW, 1-bit RunLength, 1-bit without a filter,
                    1-bit CCITT G4, an image mask without a filter; 200 x 200 (1-bit 400 x 400)
                    placed at 48 pt (300 ppi) or 200 pt (72 ppi)
  opi.pdf           an image with 1.3 OPI, one with 2.0 OPI, one without; the high-resolution
                    files named are nowhere
  alternates.pdf    an image whose alternate is the default for printing, one with an alternate
                    that is not, one without
  placements.pdf    the same image plain, flipped, turned by 30 degrees, scaled 2:1 and sheared
  annotations.pdf   a trim box 50 50 550 750 on a 600 x 800 page; a note and a link inside it,
                    a note outside, a square (markup) inside
"""
import io
import math
import os
import sys
import zlib

import pikepdf
from pikepdf import Array, Dictionary, Name
from PIL import Image

folder = sys.argv[1]


def lzw(data):
    # 9- to 12-bit codes with early change, a clear code whenever the table fills.
    out_bits = []
    width = 9
    table = {bytes([i]): i for i in range(256)}
    nxt = 258

    def put(code):
        out_bits.append(format(code, "0%db" % width))

    put(256)
    w = b""
    for b in data:
        wc = w + bytes([b])
        if wc in table:
            w = wc
            continue
        put(table[w])
        table[wc] = nxt
        nxt += 1
        if nxt + 1 > (1 << width) and width < 12:
            width += 1
        if nxt >= 4094:
            put(256)
            table = {bytes([i]): i for i in range(256)}
            nxt = 258
            width = 9
        w = bytes([b])
    if w:
        put(table[w])
    put(257)
    bits = "".join(out_bits)
    bits += "0" * (-len(bits) % 8)
    return bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))


def runlength(data):
    out = bytearray()
    for i in range(0, len(data), 128):
        chunk = data[i:i + 128]
        out += bytes([len(chunk) - 1]) + chunk
    return bytes(out + b"\x80")


def a85(data):
    import base64
    return base64.a85encode(data, adobe=True)[2:]


def smooth_grey(w, h):
    return bytes(((x + y) * 255 // (w + h)) for y in range(h) for x in range(w))


def noise_grey(w, h):
    return bytes(((x * 7919 + y * 104729 + x * y * 31) % 251) for y in range(h) for x in range(w))


def smooth_rgb(w, h):
    return bytes(v for y in range(h) for x in range(w)
                 for v in (x * 255 // w, y * 255 // h, 128))


def rgb16(w, h):
    return bytes(v for y in range(h) for x in range(w)
                 for c in (x * 65535 // w, y * 65535 // h, 30000) for v in (c >> 8, c & 255))


def bilevel(w, h):
    # Stripes and a square: rows of packed bits, 1 white.
    rows = bytearray()
    for y in range(h):
        bits = [0 if (x // 16 + y // 16) % 2 else 1 for x in range(w)]
        for x in range(0, w, 8):
            byte = 0
            for b in bits[x:x + 8]:
                byte = byte << 1 | b
            rows.append(byte)
    return bytes(rows)


def encoded(mode, w, h, data, fmt, **save):
    img = Image.frombytes(mode, (w, h), data)
    out = io.BytesIO()
    img.save(out, fmt, **save)
    return out.getvalue()


def ccitt_g4(w, h, data):
    # The strip of a one-strip Group 4 TIFF is the CCITT data (K -1).
    tiff = encoded("1", w, h, data, "TIFF", compression="group4")
    img = Image.open(io.BytesIO(tiff))
    offset = img.tag_v2[273][0]
    length = img.tag_v2[279][0]
    return tiff[offset:offset + length]


def image(pdf, w, h, data, space=Name.DeviceGray, bpc=8, filters=None, **extra):
    s = pikepdf.Stream(pdf, data)
    s.Type = Name.XObject
    s.Subtype = Name.Image
    s.Width = w
    s.Height = h
    s.BitsPerComponent = bpc
    if space is not None:
        s.ColorSpace = space
    if filters:
        s.Filter = filters[0] if len(filters) == 1 else Array(filters)
    for key, value in extra.items():
        s[Name("/" + key)] = value
    return s


def add_page(pdf, im, matrix, size=(600, 600), extra=None):
    pdf.add_blank_page(page_size=size)
    page = pdf.pages[-1]
    page.Resources = Dictionary(XObject=Dictionary(Im0=im))
    page.Contents = pdf.make_stream(
        b"q %s cm /Im0 Do Q\n" % " ".join("%g" % v for v in matrix).encode())
    for key, value in (extra or {}).items():
        page.obj[Name("/" + key)] = value


def save(pdf, name):
    # Streams are written as they were made: no filter added, none taken away.
    pdf.save(os.path.join(folder, name), compress_streams=False,
             stream_decode_level=pikepdf.StreamDecodeLevel.none)


HI = [48, 0, 0, 48, 20, 20]      # 200 px over 48 pt: 300 ppi
LO = [200, 0, 0, 200, 20, 20]    # 200 px over 200 pt: 72 ppi
HI1 = [96, 0, 0, 96, 20, 20]     # 400 px over 96 pt: 300 ppi
LO1 = [400, 0, 0, 400, 20, 20]   # 400 px over 400 pt: 72 ppi

# Kinds.
pdf = pikepdf.new()
grey = smooth_grey(200, 200)
rgb = smooth_rgb(200, 200)
noise = noise_grey(200, 200)
bits = bilevel(400, 400)
add_page(pdf, image(pdf, 200, 200, zlib.compress(grey), filters=[Name.FlateDecode]), HI)
add_page(pdf, image(pdf, 200, 200, encoded("RGB", 200, 200, rgb, "JPEG", quality=90),
                    space=Name.DeviceRGB, filters=[Name.DCTDecode]), LO)
add_page(pdf, image(pdf, 200, 200, encoded("L", 200, 200, noise, "JPEG", quality=95),
                    filters=[Name.DCTDecode]), HI)
add_page(pdf, image(pdf, 200, 200, lzw(grey), filters=[Name.LZWDecode]), LO)
add_page(pdf, image(pdf, 200, 200, runlength(rgb), space=Name.DeviceRGB,
                    filters=[Name.RunLengthDecode]), HI)
# The dictionary names the space: the JPEG 2000 data's own colour box is not asked.
add_page(pdf, image(pdf, 200, 200, encoded("L", 200, 200, grey, "JPEG2000", irreversible=False),
                    filters=[Name.JPXDecode]), LO)
add_page(pdf, image(pdf, 200, 200, grey), HI)
add_page(pdf, image(pdf, 200, 200, a85(rgb), space=Name.DeviceRGB,
                    filters=[Name.ASCII85Decode]), LO)
add_page(pdf, image(pdf, 40, 40, zlib.compress(smooth_rgb(40, 40)), space=Name.DeviceRGB,
                    filters=[Name.FlateDecode]), [10, 0, 0, 10, 20, 20])
add_page(pdf, image(pdf, 200, 200, zlib.compress(rgb16(200, 200)), space=Name.DeviceRGB,
                    bpc=16, filters=[Name.FlateDecode]), HI)
add_page(pdf, image(pdf, 400, 400, zlib.compress(bits), bpc=1, filters=[Name.FlateDecode]), HI1)
add_page(pdf, image(pdf, 400, 400, lzw(bits), bpc=1, filters=[Name.LZWDecode]), LO1)
add_page(pdf, image(pdf, 400, 400, runlength(bits), bpc=1, filters=[Name.RunLengthDecode]), HI1)
add_page(pdf, image(pdf, 400, 400, bits, bpc=1), LO1)
add_page(pdf, image(pdf, 400, 400, ccitt_g4(400, 400, bits), bpc=1, filters=[Name.CCITTFaxDecode],
                    DecodeParms=Dictionary(K=-1, Columns=400, Rows=400, BlackIs1=True)), HI1)
add_page(pdf, image(pdf, 400, 400, bits, space=None, bpc=1, ImageMask=True), LO1)
save(pdf, "kinds.pdf")

# OPI.
small = smooth_grey(64, 64)


def opi13(name):
    return Dictionary(Type=Name.OPI, Version=1.3, F=pikepdf.String(name), Size=[64, 64],
                      CropRect=[0, 0, 64, 64], Position=[0, 0, 0, 64, 64, 64, 64, 0])


def opi20(name):
    return Dictionary(Type=Name.OPI, Version=2.0, F=pikepdf.String(name))


pdf = pikepdf.new()
add_page(pdf, image(pdf, 64, 64, zlib.compress(small), filters=[Name.FlateDecode],
                    OPI=Dictionary({"/1.3": opi13("Server:Hires:one.tif")})), LO)
add_page(pdf, image(pdf, 64, 64, zlib.compress(small), filters=[Name.FlateDecode],
                    OPI=Dictionary({"/2.0": opi20("Server:Hires:two.tif")})), LO)
add_page(pdf, image(pdf, 64, 64, zlib.compress(small), filters=[Name.FlateDecode]), LO)
save(pdf, "opi.pdf")

# Alternates.
pdf = pikepdf.new()
big = smooth_grey(200, 200)
alt_print = image(pdf, 200, 200, zlib.compress(big), filters=[Name.FlateDecode])
alt_view = image(pdf, 200, 200, zlib.compress(big), filters=[Name.FlateDecode])
add_page(pdf, image(pdf, 64, 64, zlib.compress(small), filters=[Name.FlateDecode],
                    Alternates=Array([Dictionary(Image=alt_print, DefaultForPrinting=True)])), LO)
add_page(pdf, image(pdf, 64, 64, zlib.compress(small), filters=[Name.FlateDecode],
                    Alternates=Array([Dictionary(Image=alt_view)])), LO)
add_page(pdf, image(pdf, 64, 64, zlib.compress(small), filters=[Name.FlateDecode]), LO)
save(pdf, "alternates.pdf")

# Placements.
pdf = pikepdf.new()
c, s = math.cos(math.radians(30)), math.sin(math.radians(30))
for matrix in ([100, 0, 0, 100, 100, 100], [-100, 0, 0, 100, 300, 100],
               [100 * c, 100 * s, -100 * s, 100 * c, 300, 100], [200, 0, 0, 100, 100, 100],
               [100, 0, 40, 100, 100, 100]):
    add_page(pdf, image(pdf, 64, 64, zlib.compress(small), filters=[Name.FlateDecode]), matrix)
save(pdf, "placements.pdf")

# Annotations.
pdf = pikepdf.new()
pdf.add_blank_page(page_size=(600, 800))
page = pdf.pages[0]
page.obj.TrimBox = Array([50, 50, 550, 750])


def annotation(subtype, rect, **extra):
    d = Dictionary(Type=Name.Annot, Subtype=Name("/" + subtype), Rect=Array(rect), F=4)
    for key, value in extra.items():
        d[Name("/" + key)] = value
    return pdf.make_indirect(d)


page.obj.Annots = Array([
    annotation("Text", [100, 100, 120, 120], Contents=pikepdf.String("inside")),
    annotation("Link", [200, 200, 300, 220], Border=Array([0, 0, 0])),
    annotation("Text", [5, 5, 25, 25], Contents=pikepdf.String("outside")),
    annotation("Square", [300, 300, 350, 350]),
])
save(pdf, "annotations.pdf")
