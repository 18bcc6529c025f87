#!/usr/bin/python3
"""Writes indexed-images.pdf into the folder given: Indexed image XObjects of 1, 2, 4 and 8 bits
over DeviceGray, DeviceRGB, DeviceCMYK and Lab, with and without a Decode array, a few with
indices beyond the palette, and three the de-indexer refuses (named Bad...), written by pikepdf.
For every good image, which is drawn on the page, it writes <name>.model, the base-space bytes
that the de-indexing rule gives in exact arithmetic (the sample through the Decode array, its
integer part limited to 0..hival as the palette index, each base component
(v - min) / (max - min) x 255 truncated, 0 for a range without extent), and, for the gray and
RGB bases from 2 bits up, <name>.pdfimages, the samples pdfimages (poppler-utils, PNM output)
writes, read with NumPy (one channel of its PPM for a gray base). names.txt lists
"name object-number" for each image."""
import os
import random
import re
import subprocess
import sys
import tempfile
import zlib
from fractions import Fraction

import numpy as np
import pikepdf
from pikepdf import Array, Name

folder = sys.argv[1]
pdf = pikepdf.new()
page = pdf.add_blank_page(page_size=(200, 200))
rng = random.Random(162)
xobjects = {}
content = []
images = {}

LAB_WHITE = Array([0.9505, 1, 1.089])


def base_space(kind, lab_range=(-128, 127, -128, 127)):
    """The PDF base space and its component ranges."""
    if kind == "Gray":
        return Name.DeviceGray, [(0, 1)]
    if kind == "RGB":
        return Name.DeviceRGB, [(0, 1)] * 3
    if kind == "CMYK":
        return Name.DeviceCMYK, [(0, 1)] * 4
    space = Array([Name.Lab, pikepdf.Dictionary(WhitePoint=LAB_WHITE, Range=Array(lab_range))])
    return space, [(0, 100), (lab_range[0], lab_range[1]), (lab_range[2], lab_range[3])]


def pack(rows, bits):
    """Rows of samples packed most significant first, each row padded to a byte."""
    out = bytearray()
    for row in rows:
        acc, count = 0, 0
        for s in row:
            acc = (acc << bits) | s
            count += bits
            while count >= 8:
                count -= 8
                out.append((acc >> count) & 0xFF)
        if count:
            out.append((acc << (8 - count)) & 0xFF)
    return bytes(out)


def model(rows, bits, decode, hival, palette, ranges):
    n = len(ranges)
    top = 2 ** bits - 1
    out = bytearray()
    for row in rows:
        for s in row:
            value = Fraction(s)
            if decode is not None:
                low, high = Fraction(decode[0]), Fraction(decode[1])
                value = low + s * (high - low) / top
            value = min(max(value, Fraction(0)), Fraction(hival))
            index = int(value)  # value >= 0: the integer part
            for j, (low, high) in enumerate(ranges):
                if low == high:
                    out.append(0)
                    continue
                v = low + Fraction(palette[index * n + j]) * (high - low) / 255
                scaled = (v - low) / (high - low) * 255
                out.append(min(max(int(scaled), 0), 255))
    return bytes(out)


def image(name, width, height, bits, kind, hival=None, decode=None, sample_top=None,
          palette=None, flate=False, lab_range=(-128, 127, -128, 127)):
    space, ranges = base_space(kind, lab_range)
    n = len(ranges)
    if hival is None:
        hival = 2 ** bits - 1
    if palette is None:
        palette = bytes(rng.randrange(256) for _ in range((hival + 1) * n))
        # The ends of every component's range occur.
        palette = bytes([0] * n) + bytes([255] * n) + palette[2 * n:] if hival >= 1 else palette
    top = 2 ** bits - 1 if sample_top is None else sample_top
    rows = [[rng.randrange(top + 1) for _ in range(width)] for _ in range(height)]
    # The first pixels index the ends, so that reads at the start see them.
    rows[0][0] = min(1, top)
    rows[0][1] = 0
    data = pack(rows, bits)
    stream = pikepdf.Stream(pdf, zlib.compress(data) if flate else data)
    if flate:
        stream.Filter = Name.FlateDecode
    stream.Type = Name.XObject
    stream.Subtype = Name.Image
    stream.Width = width
    stream.Height = height
    stream.BitsPerComponent = bits
    stream.ColorSpace = Array([Name.Indexed, space, hival, pikepdf.String(palette)])
    if decode is not None:
        stream.Decode = Array(decode)
    ref = pdf.make_indirect(stream)
    xobjects["/" + name] = ref
    content.append("q 10 0 0 10 0 0 cm /%s Do Q" % name)
    images[name] = (ref, kind, bits)
    with open(os.path.join(folder, name + ".model"), "wb") as f:
        f.write(model(rows, bits, decode, hival, palette, ranges))


for kind in ("Gray", "RGB", "CMYK", "Lab"):
    for bits in (1, 2, 4, 8):
        top = 2 ** bits - 1
        image("%s%d" % (kind, bits), 7, 3, bits, kind, flate=(bits == 8))
        image("%s%dDecode" % (kind, bits), 5, 4, bits, kind, decode=[top, 0])
# Indices beyond the palette: samples above hival, and a Decode array that leads below 0 and
# above hival.
image("Gray4BeyondHival", 9, 2, 4, "Gray", hival=9)
image("RGB8DecodeBeyond", 6, 3, 8, "RGB", hival=15, decode=[-8, 247], sample_top=40)
# A Lab base whose a component has no extent.
image("LabFlatA", 4, 1, 8, "Lab", hival=3, lab_range=(0, 0, -128, 127))
# The edges named: palette entries at the range ends.
image("LabEdges", 2, 1, 8, "Lab", hival=1, palette=bytes([255, 0, 255, 0, 255, 0]))

# Images the de-indexer refuses, kept out of the page's content (pdfimages would meet them).
bad = {}


def bad_image(name, bits, space, data):
    stream = pikepdf.Stream(pdf, data)
    stream.Type = Name.XObject
    stream.Subtype = Name.Image
    stream.Width = 2
    stream.Height = 1
    stream.BitsPerComponent = bits
    stream.ColorSpace = space
    xobjects["/" + name] = pdf.make_indirect(stream)
    bad[name] = True


bad_image("BadNotIndexed", 8, Name.DeviceRGB, bytes(6))
bad_image("BadSixteenBits", 16, Array([Name.Indexed, Name.DeviceGray, 1, pikepdf.String(b"ab")]),
          bytes(4))
bad_image("BadShortLookup", 8, Array([Name.Indexed, Name.DeviceRGB, 15, pikepdf.String(b"abc")]),
          bytes(2))

page.Resources = pikepdf.Dictionary(XObject=pikepdf.Dictionary(xobjects))
page.Contents = pdf.make_stream("\n".join(content).encode())
path = os.path.join(folder, "indexed-images.pdf")
pdf.save(path)

# Saving numbers the objects afresh: they are read back from the file.
saved = pikepdf.open(path)
numbers = {name: saved.pages[0].Resources.XObject["/" + name].objgen[0]
           for name in list(images) + list(bad)}
with open(os.path.join(folder, "names.txt"), "w") as f:
    for name in numbers:
        f.write("%s %d\n" % (name, numbers[name]))

# pdfimages: its list maps image numbers to objects; gray and RGB bases from 2 bits up.
listing = subprocess.run(["pdfimages", "-list", path], check=True, capture_output=True,
                         text=True).stdout.splitlines()[2:]
by_object = {}
for line in listing:
    fields = line.split()
    by_object[int(fields[10])] = int(fields[1])
with tempfile.TemporaryDirectory() as scratch:
    subprocess.run(["pdfimages", path, os.path.join(scratch, "img")], check=True)
    for name, (_, kind, bits) in images.items():
        if kind not in ("Gray", "RGB") or bits == 1:
            continue
        number = by_object[numbers[name]]
        candidates = [f for f in os.listdir(scratch) if f.startswith("img-%03d." % number)]
        raw = open(os.path.join(scratch, candidates[0]), "rb").read()
        match = re.match(rb"P([56])\s+(\d+)\s+(\d+)\s+(\d+)\s", raw)
        channels = 3 if match.group(1) == b"6" else 1
        width, height = int(match.group(2)), int(match.group(3))
        pixels = np.frombuffer(raw[match.end():], dtype=np.uint8)[:width * height * channels]
        pixels = pixels.reshape(height * width, channels)
        if kind == "Gray":
            assert (pixels == pixels[:, :1]).all(), name
            pixels = pixels[:, :1]
        with open(os.path.join(folder, name + ".pdfimages"), "wb") as f:
            f.write(pixels.tobytes())
