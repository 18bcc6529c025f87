#!/usr/bin/python3
"""Writes image-pages.pdf into the folder given: three image-heavy A4 pages (a photograph-like
RGB image reduced onto most of the page with smaller gray and RGB images beside it; a page of
twelve enlarged thumbnails, some turned; one large CMYK-free image magnified) and
image-pages.txt listing per image: page index, image object number, the six numbers of its
matrix."""
import math
import sys
import zlib

import pikepdf
from pikepdf import Dictionary, Name

folder = sys.argv[1]
pdf = pikepdf.new()
lines = []


def samples(width, height, comps, period, seed):
    data = bytearray()
    for y in range(height):
        for x in range(width):
            for c in range(comps):
                v = 128 + 90 * math.sin(2 * math.pi * (x + 0.6 * y) / period + c * 1.7)
                v += ((x * seed + y * 7 + c * 13) % 31) - 15
                data.append(max(0, min(255, int(v))))
    return bytes(data)


def page(images):
    resources = Dictionary()
    content = []
    xobjects = Dictionary()
    pg = pdf.add_blank_page(page_size=(595, 842))
    for i, (width, height, comps, matrix) in enumerate(images):
        stream = pikepdf.Stream(pdf, zlib.compress(samples(width, height, comps, 37 + i, 5 + i)))
        stream.Filter = Name.FlateDecode
        stream.Type = Name.XObject
        stream.Subtype = Name.Image
        stream.Width = width
        stream.Height = height
        stream.BitsPerComponent = 8
        stream.ColorSpace = Name.DeviceGray if comps == 1 else Name.DeviceRGB
        name = "/Im%d" % i
        xobjects[name] = pdf.make_indirect(stream)
        content.append("q %s cm %s Do Q" % (" ".join("%.4f" % m for m in matrix), name))
    resources.XObject = xobjects
    pg.Resources = resources
    pg.Contents = pdf.make_stream("\n".join(content).encode())


page([(1600, 1200, 3, (500, 0, 0, 375, 47, 420)),
      (400, 300, 1, (240, 0, 0, 180, 47, 200)),
      (640, 480, 3, (240, 0, 0, 180, 307, 200))])
thumbs = []
for i in range(12):
    a = math.radians(15 * (i % 3))
    s = 120
    thumbs.append((96, 72, 3 if i % 2 else 1,
                   (s * math.cos(a), s * math.sin(a), -0.75 * s * math.sin(a), 0.75 * s * math.cos(a),
                    60 + 170 * (i % 3), 60 + 190 * (i // 3))))
page(thumbs)
page([(200, 280, 3, (560, 0, 0, 800, 17, 21))])
pdf.save("%s/image-pages.pdf" % folder)

saved = pikepdf.open("%s/image-pages.pdf" % folder)
for index, pg in enumerate(saved.pages):
    content = pg.Contents.read_bytes().decode().split("\n")
    for line in content:
        parts = line.split()
        matrix = parts[1:7]
        im = pg.Resources.XObject[parts[8]]
        lines.append("%d %d %s" % (index, im.objgen[0], " ".join(matrix)))
with open("%s/image-pages.txt" % folder, "w") as out:
    out.write("\n".join(lines) + "\n")
