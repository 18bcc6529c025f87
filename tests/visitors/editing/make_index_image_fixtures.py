#!/usr/bin/env python3
"""Writes the fixture of the image-indexing tests into a folder (argument 1) with pikepdf and
PIL, writers other than ours.

images.pdf, one page of six images side by side, in this order:
  Im1 an 8x8 RGB image of 8 bits in two colours (red and blue);
  Im2 a 20x15 RGB image of 8 bits in 300 colours;
  Im3 a 16x16 gray image of 8 bits in 200 values;
  Im4 a 16x16 RGB image of the two colours of Im1, DCT-compressed;
  Im5 a 9x4 gray image of 4 bits in three values (0, 7, 15), rows padded to whole bytes;
  Im6 a 5x3 CMYK image of 8 bits in four colours.

Usage: make_index_image_fixtures.py OUT_FOLDER
"""
import io
import os
import sys
import zlib

import pikepdf
from PIL import Image
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]
pdf = pikepdf.new()


def flate(data, **entries):
    return pdf.make_stream(zlib.compress(bytes(data)), Type=Name.XObject, Subtype=Name.Image,
                           Filter=Name.FlateDecode, **entries)


red, blue = (255, 0, 0), (0, 0, 255)
two = [c for y in range(8) for x in range(8) for c in (red if (x + y) % 3 else blue)]
many = [c for i in range(300) for c in (i % 256, (i * 7) % 256, i // 256 * 200)]
grays = [(i * 13) % 200 for i in range(256)]
jpeg = io.BytesIO()
Image.new("RGB", (16, 16), red).save(jpeg, "JPEG", quality=95)
row4 = [0, 7, 15, 0, 7, 15, 0, 7, 15]
packed4 = []
for y in range(4):
    values = row4[y:] + row4[:y]
    values = values + [0]
    packed4 += [(values[i] << 4) | values[i + 1] for i in range(0, 10, 2)]
cmyk = [c for i in range(15) for c in [(255, 0, 0, 0), (0, 255, 0, 0), (0, 0, 0, 255),
                                       (10, 20, 30, 40)][i % 4]]
images = Dictionary(
    Im1=flate(two, Width=8, Height=8, ColorSpace=Name.DeviceRGB, BitsPerComponent=8),
    Im2=flate(many, Width=20, Height=15, ColorSpace=Name.DeviceRGB, BitsPerComponent=8),
    Im3=flate(grays, Width=16, Height=16, ColorSpace=Name.DeviceGray, BitsPerComponent=8),
    Im4=pdf.make_stream(jpeg.getvalue(), Type=Name.XObject, Subtype=Name.Image, Width=16,
                        Height=16, ColorSpace=Name.DeviceRGB, BitsPerComponent=8,
                        Filter=Name.DCTDecode),
    Im5=flate(packed4, Width=9, Height=4, ColorSpace=Name.DeviceGray, BitsPerComponent=4),
    Im6=flate(cmyk, Width=5, Height=3, ColorSpace=Name.DeviceCMYK, BitsPerComponent=8))
content = b"".join(b"q 40 0 0 40 %d 10 cm /Im%d Do Q\n" % (10 + 50 * i, i + 1) for i in range(6))
page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 320, 60]),
                  Resources=Dictionary(XObject=images), Contents=pdf.make_stream(content))
pdf.pages.append(pikepdf.Page(page))
pdf.save(os.path.join(OUT, "images.pdf"))
