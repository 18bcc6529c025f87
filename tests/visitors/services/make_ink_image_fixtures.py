#!/usr/bin/python3
"""Writes ink-images.pdf into the folder given: small 8-bit image XObjects written by pikepdf in
DeviceGray, Separation (Gold, None, All), DeviceN [Gold None All Cyan], DeviceN [None All],
Indexed over DeviceCMYK and DeviceRGB, each drawn on the page. names.txt lists
"name object-number" for each image. For every image, <name>.expected holds, from the image's
own samples, where the counted channels are those an ink-coverage test reads of the space (the
components of DeviceCMYK and DeviceGray, gray being lightness; a Separation colorant and the
DeviceN colorants other than "None" and "All"; an Indexed space by its base):
  line 1: width height
  then, when any channel counts, one line per row: each pixel's summed counted channels as
  fractions (the sample / 255, an Indexed sample through its palette);
  then one line per row of 0/1: whether the pixel's coverage (1 - value for gray) is at least
  50 % in whole percentages, floor(100 v + 0.50001) >= 50; all 0 when no channel counts."""
import math
import os
import sys
from fractions import Fraction

import pikepdf
from pikepdf import Array, Dictionary, Name

folder = sys.argv[1]
pdf = pikepdf.new()
page = pdf.add_blank_page(page_size=(200, 200))
xobjects = {}
content = []
names = []


def separation(colorant):
    tint = Dictionary(FunctionType=2, Domain=[0, 1], C0=[0, 0, 0, 0], C1=[0, 0.2, 0.9, 0], N=1)
    return Array([Name.Separation, Name("/" + colorant), Name.DeviceCMYK, pdf.make_indirect(tint)])


def devicen(colorants):
    n = len(colorants)
    program = pdf.make_stream(b"{ " + b"pop " * n + b"0 0 0 0 }")
    program.FunctionType = 4
    program.Domain = Array([0, 1] * n)
    program.Range = Array([0, 1] * 4)
    return Array([Name.DeviceN, Array([Name("/" + c) for c in colorants]), Name.DeviceCMYK,
                  program])


def indexed(base, palette):
    data = bytes(b for entry in palette for b in entry)
    return Array([Name.Indexed, base, len(palette) - 1, pikepdf.String(data)])


def add(name, space, rows, mask, additive, palette=None):
    """rows: per row the pixels, each a tuple of components (or an index with a palette)."""
    height, width = len(rows), len(rows[0])
    data = bytearray()
    for row in rows:
        for pixel in row:
            data.extend(pixel if isinstance(pixel, tuple) else (pixel,))
    image = pdf.make_stream(bytes(data))
    image.Type = Name.XObject
    image.Subtype = Name.Image
    image.Width = width
    image.Height = height
    image.BitsPerComponent = 8
    image.ColorSpace = space
    key = "/Im%d" % len(names)
    xobjects[key] = image
    content.append("q %d 0 0 %d %d 10 cm %s Do Q" % (width * 4, height * 4, 10 + 30 * len(names),
                                                     key))
    names.append((name, key))

    counted = any(mask)
    lines = ["%d %d" % (width, height)]
    values = []
    for row in rows:
        out = []
        for pixel in row:
            samples = palette[pixel] if palette is not None else (
                pixel if isinstance(pixel, tuple) else (pixel,))
            out.append(sum((Fraction(s, 255) for s, m in zip(samples, mask) if m), Fraction(0)))
        values.append(out)
    if counted:
        for out in values:
            lines.append(" ".join(repr(float(v)) for v in out))
    for out in values:
        passing = []
        for v in out:
            coverage = 1 - v if additive else v
            passing.append(
                "1" if counted and math.floor(100 * coverage + Fraction(50001, 100000)) >= 50
                else "0")
        lines.append(" ".join(passing))
    with open(os.path.join(folder, name + ".expected"), "w") as f:
        f.write("\n".join(lines) + "\n")


add("gray", Name.DeviceGray, [[0, 51, 120, 255], [255, 204, 140, 13]], [1], True)
add("separation", separation("Gold"), [[0, 120, 140, 255]], [1], False)
add("separation-none", separation("None"), [[0, 255, 128, 64]], [0], False)
add("separation-all", separation("All"), [[0, 255, 128, 64]], [0], False)
# Gold and Cyan count; the pixel's values are Gold, None, All, Cyan.
add("devicen", devicen(["Gold", "None", "All", "Cyan"]),
    [[(0, 255, 255, 0), (60, 255, 0, 60), (200, 0, 255, 100)],
     [(255, 0, 0, 255), (10, 200, 200, 20), (0, 0, 0, 140)]], [1, 0, 0, 1], False)
add("devicen-none-all", devicen(["None", "All"]), [[(255, 255), (0, 0)]], [0, 0], False)
cmyk_palette = [(0, 0, 0, 0), (255, 0, 0, 0), (30, 30, 30, 30), (255, 255, 255, 255)]
add("indexed-cmyk", indexed(Name.DeviceCMYK, cmyk_palette), [[0, 1, 2, 3], [3, 2, 1, 0]],
    [1, 1, 1, 1], False, palette=cmyk_palette)
rgb_palette = [(0, 0, 0), (255, 255, 255)]
add("indexed-rgb", indexed(Name.DeviceRGB, rgb_palette), [[0, 1]], [0, 0, 0], False,
    palette=rgb_palette)

page.Resources = Dictionary(XObject=Dictionary(xobjects))
page.Contents = pdf.make_stream("\n".join(content).encode())
pdf.save(os.path.join(folder, "ink-images.pdf"))
# The object numbers of the saved file, which the writer numbers anew.
saved = pikepdf.open(os.path.join(folder, "ink-images.pdf"))
images = saved.pages[0].Resources.XObject
with open(os.path.join(folder, "names.txt"), "w") as f:
    for name, key in names:
        f.write("%s %d\n" % (name, images[key].objgen[0]))
