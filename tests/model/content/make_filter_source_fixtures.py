#!/usr/bin/python3
"""Writes source-images.pdf into the folder given: image XObjects of 1 to 16 bits and 1 to 4
components (Flate-compressed and plain), with and without Decode, Indexed, image masks and colour
keys, written by pikepdf. names.txt lists "name object-number" for each image."""
import os
import subprocess
import sys
import tempfile
import zlib

import pikepdf
from pikepdf import Array, Name

folder = sys.argv[1]
pdf = pikepdf.new()
page = pdf.add_blank_page(page_size=(100, 100))
numbers = {}


def samples(width, height, comps, bits, seed=37):
    """Rows of arbitrary samples whose padding bits are zero, as a writer of packed rows leaves
    them."""
    row = (width * comps * bits + 7) // 8
    spare = row * 8 - width * comps * bits
    data = bytearray((i * seed + 11) & 0xFF for i in range(row * height))
    for y in range(height):
        data[y * row + row - 1] &= (0xFF << spare) & 0xFF
    return bytes(data)


def image(name, width, height, bits, data, flate=False, **entries):
    stream = pikepdf.Stream(pdf, zlib.compress(data) if flate else data)
    if flate:
        stream.Filter = Name.FlateDecode
    stream.Type = Name.XObject
    stream.Subtype = Name.Image
    stream.Width = width
    stream.Height = height
    stream.BitsPerComponent = bits
    for key, value in entries.items():
        stream[Name("/" + key)] = value
    numbers[name] = pdf.make_indirect(stream)


spaces = {1: Name.DeviceGray, 3: Name.DeviceRGB, 4: Name.DeviceCMYK}
# Identity cases: odd widths so that rows below 8 bits carry padding.
for comps, space in spaces.items():
    for bits in (1, 2, 4, 8, 16):
        image("Plain%d_%d" % (comps, bits), 5, 3, bits, samples(5, 3, comps, bits),
              flate=(bits % 2 == 0), ColorSpace=space)
lab = Array([Name.Lab, pikepdf.Dictionary(WhitePoint=Array([0.9505, 1, 1.089]))])
image("Lab8", 3, 2, 8, samples(3, 2, 3, 8), ColorSpace=lab)
# Two and five colorants: component counts without a path of their own in the decoder.
tint = pikepdf.Dictionary(FunctionType=2, Domain=Array([0, 1] * 5), C0=Array([0, 0, 0, 0]),
                          C1=Array([1, 1, 1, 1]), N=1)
# 65 colorants at 16 bits need more table entries than a decoder keeps.
for count in (2, 5, 65):
    tint = pikepdf.Dictionary(FunctionType=2, Domain=Array([0, 1] * count),
                              C0=Array([0, 0, 0, 0]), C1=Array([1, 1, 1, 1]), N=1)
    names = Array([Name("/Spot%d" % i) for i in range(count)])
    image("DeviceN%d_8" % count, 3, 2, 8, samples(3, 2, count, 8),
          ColorSpace=Array([Name.DeviceN, names, Name.DeviceCMYK, tint]))
    image("DeviceN%d_16" % count, 3, 2, 16, samples(3, 2, count, 16), flate=True,
          ColorSpace=Array([Name.DeviceN, names, Name.DeviceCMYK, tint]))

# Decode arrays.
image("Gray1Inverted", 8, 1, 1, bytes([0b10110000]), ColorSpace=Name.DeviceGray,
      Decode=Array([1, 0]))
image("RGB8Decode", 3, 2, 8, samples(3, 2, 3, 8), ColorSpace=Name.DeviceRGB,
      Decode=Array([1, 0, 0.25, 0.75, 0, 2]))
image("Gray4Decode", 7, 2, 4, samples(7, 2, 1, 4), flate=True, ColorSpace=Name.DeviceGray,
      Decode=Array([0.2, 0.8]))
image("Gray16Decode", 3, 1, 16, samples(3, 1, 1, 16), ColorSpace=Name.DeviceGray,
      Decode=Array([0.5, 0.25]))
image("RGB16Decode", 3, 2, 16, samples(3, 2, 3, 16), ColorSpace=Name.DeviceRGB,
      Decode=Array([1, 0, -0.5, 1.5, 0, 2]))
# Plain edges: 0 and 255 in every component.
image("RGB8Edges", 2, 1, 8, bytes([0, 0, 0, 255, 255, 255]), ColorSpace=Name.DeviceRGB)

# An image mask, and Indexed over CMYK at 4 bits, with and without a key.
image("Mask1", 10, 2, 1, samples(10, 2, 1, 1), ImageMask=True)
cmyk_lookup = bytes([0, 0, 0, 0, 255, 0, 0, 0, 0, 128, 255, 0, 10, 20, 30, 40])
indexed = Array([Name.Indexed, Name.DeviceCMYK, 3, cmyk_lookup])
image("IndexedCMYK4", 5, 1, 4, bytes([0x01, 0x23, 0x10]), ColorSpace=indexed)
image("IndexedCMYK4Key", 5, 1, 4, bytes([0x01, 0x23, 0x10]), ColorSpace=indexed,
      Mask=Array([1, 2]))

# Colour keys: 16-bit gray hiding 40000 to 50000; RGB hiding only all three inside.
gray16 = b"".join(v.to_bytes(2, "big") for v in (45000, 30000, 50001, 40000))
image("Gray16Key", 4, 1, 16, gray16, ColorSpace=Name.DeviceGray, Mask=Array([40000, 50000]))
image("RGB8Key", 4, 1, 8, bytes([15, 15, 15, 15, 15, 25, 5, 15, 15, 10, 20, 10]),
      ColorSpace=Name.DeviceRGB, Mask=Array([10, 20, 10, 20, 10, 20]))

# A greyscale JP2 from opj_compress (its colour box enumerates 17) without ColorSpace; the samples
# opj_decompress reads back from it go to jpx-grey.txt.
work = tempfile.mkdtemp()
pgm = os.path.join(work, "grey.pgm")
with open(pgm, "wb") as f:
    f.write(b"P5\n6 2\n255\n" + bytes([0, 10, 64, 128, 200, 255, 3, 11, 99, 150, 240, 254]))
subprocess.run(["opj_compress", "-i", pgm, "-o", os.path.join(work, "grey.jp2"), "-n", "2"], check=True,
               stdout=subprocess.DEVNULL)
subprocess.run(["opj_decompress", "-i", os.path.join(work, "grey.jp2"), "-o",
                os.path.join(work, "back.pgm")], check=True, stdout=subprocess.DEVNULL)
with open(os.path.join(work, "grey.jp2"), "rb") as f:
    image("JPXGrey", 6, 2, 8, f.read(), Filter=Name.JPXDecode)
with open(os.path.join(work, "back.pgm"), "rb") as f:
    back = f.read()
with open(os.path.join(folder, "jpx-grey.txt"), "w") as f:
    f.write(" ".join(str(b) for b in back[-12:]) + "\n")

# Faults: a depth the filters cannot take, and data that ends inside the third pixel.
image("Gray3", 4, 1, 3, bytes([0, 0]), ColorSpace=Name.DeviceGray)
image("ShortRGB8", 2, 2, 8, bytes(range(7)), ColorSpace=Name.DeviceRGB)

page.Resources = pikepdf.Dictionary(XObject=pikepdf.Dictionary(
    {"/" + name: stream for name, stream in numbers.items()}))
path = os.path.join(folder, "source-images.pdf")
pdf.save(path)
# Saving renumbers the objects: the numbers are read back from the saved file.
saved = pikepdf.open(path)
with open(os.path.join(folder, "names.txt"), "w") as f:
    for name, stream in saved.pages[0].Resources.XObject.items():
        f.write("%s %d\n" % (name[1:], stream.objgen[0]))
