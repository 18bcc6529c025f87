#!/usr/bin/python3
"""Writes one-page PDF files of one-component images into the folder given, one per case, and
cases.txt listing them: DeviceGray samples of 1, 2, 4, 8 and 16 bits (a smooth field and, at 8
bits, a ramp through every level), Decode arrays inverting and narrowing the range, an ICCBased
gray and a CalGray image; each painted upright and reduced, magnified, and turned by 20 degrees
beside it."""
import math
import os
import sys
import zlib

import pikepdf
from pikepdf import Array, Dictionary, Name

folder = sys.argv[1]
repo = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
lines = []


def levels(width, height, bits, ramp):
    """The samples' levels: a smooth field with noise, or a ramp through every level."""
    top = (1 << bits) - 1
    out = []
    for y in range(height):
        for x in range(width):
            if ramp:
                out.append((y * width + x) * (25 if bits == 16 else 1) % (top + 1))
            else:
                v = 0.5 + 0.45 * math.sin(2 * math.pi * (x + 0.7 * y) / 13.0)
                v += ((x * 7 + y * 3) % 5 - 2) / 40.0
                out.append(max(0, min(top, int(round(v * top)))))
    return out


def pack(values, width, height, bits):
    data = bytearray()
    for y in range(height):
        row = values[y * width:(y + 1) * width]
        if bits == 16:
            for v in row:
                data += bytes([v >> 8, v & 255])
            continue
        acc, filled = 0, 0
        for v in row:
            acc = (acc << bits) | v
            filled += bits
            if filled == 8:
                data.append(acc)
                acc, filled = 0, 0
        if filled:
            data.append(acc << (8 - filled))
    return bytes(data)


def case(name, bits, space=Name.DeviceGray, decode=None, ramp=False, width=40, height=30):
    pdf = pikepdf.new()
    samples = pack(levels(width, height, bits, ramp), width, height, bits)
    stream = pikepdf.Stream(pdf, zlib.compress(samples))
    stream.Filter = Name.FlateDecode
    stream.Type = Name.XObject
    stream.Subtype = Name.Image
    stream.Width = width
    stream.Height = height
    stream.BitsPerComponent = bits
    stream.ColorSpace = space(pdf) if callable(space) else space
    if decode:
        stream.Decode = Array(decode)
    image = pdf.make_indirect(stream)
    a = math.radians(20)
    content = ("q 30 0 0 22 4 4 cm /Im Do Q\n"
               "q 130 0 0 96 38 4 cm /Im Do Q\n"
               "q %.4f %.4f %.4f %.4f 60 104 cm /Im Do Q" %
               (90 * math.cos(a), 90 * math.sin(a), -66 * math.sin(a), 66 * math.cos(a)))
    pg = pdf.add_blank_page(page_size=(180, 190))
    pg.Resources = Dictionary(XObject=Dictionary(Im=image))
    pg.Contents = pdf.make_stream(content.encode())
    pdf.save("%s/%s.pdf" % (folder, name))
    lines.append(name)


def icc_gray(pdf):
    with open(os.path.join(repo, "Resources/ICC/Generic Ostrivo Gray.icm"), "rb") as f:
        profile = pdf.make_stream(f.read())
    profile.N = 1
    return Array([Name.ICCBased, profile])


calgray = Array([Name.CalGray, Dictionary(WhitePoint=Array([0.9505, 1, 1.089]), Gamma=2.2)])
for bits in (1, 2, 4, 8, 16):
    case("gray%d" % bits, bits)
case("ramp8", 8, ramp=True, width=32, height=8)
case("ramp16", 16, ramp=True, width=64, height=40)
case("inverted8", 8, decode=[1, 0])
case("narrowed4", 4, decode=[0.2, 0.7])
case("iccGray8", 8, space=icc_gray)
case("calGray8", 8, space=calgray)
case("calGray16", 16, space=calgray, decode=[0.9, 0.1])

with open("%s/cases.txt" % folder, "w") as out:
    out.write("\n".join(lines) + "\n")
