#!/usr/bin/env python3
"""Writes images.pdf for the image colour conversion tests into the folder given, checked with
qpdf --check: one page whose /Resources /XObject holds

  Key    4 x 1 DeviceRGB, 8 bits, pixels from PIL, /Mask [0 10 0 10 0 10]
  Matte  2 x 1 DeviceRGB, 8 bits, /SMask a 2 x 1 DeviceGray with /Matte [1 0.5 0]
  Gray16 3 x 1 DeviceGray, 16 bits, /Decode [1 0], /Mask [0 1000]
  Short  2 x 1 DeviceRGB, 8 bits, /Mask [0 10 0 10] (fewer pairs than components)

With "check saved.pdf" it instead reads the converted file back and prints, per image, its
colour space, Mask, Matte and samples as the conversion rules give them from the fixture's own
samples (decoded by pikepdf; samples written rounding halves up): RGB to gray by 0.3 r + 0.59 g + 0.11 b, gray to RGB by copying,
keys through the old Decode to colours and back into samples truncated toward zero.
"""
import math
import os
import subprocess
import sys

import pikepdf
from PIL import Image


def rgb_pixels():
    im = Image.new("RGB", (4, 1))
    im.putdata([(0, 0, 0), (10, 10, 10), (200, 100, 50), (255, 255, 255)])
    return im.tobytes()


def write(folder):
    pdf = pikepdf.new()
    page = pdf.add_blank_page(page_size=(100, 100))

    def image(width, height, bits, space, data, **extra):
        entries = dict(Type=pikepdf.Name.XObject, Subtype=pikepdf.Name.Image, Width=width,
                       Height=height, BitsPerComponent=bits, ColorSpace=space)
        entries.update(extra)
        return pdf.make_indirect(pikepdf.Stream(pdf, data, **entries))

    smask = image(2, 1, 8, pikepdf.Name.DeviceGray, bytes([255, 128]),
                  Matte=pikepdf.Array([1, 0.5, 0]))
    xobjects = pikepdf.Dictionary(
        Key=image(4, 1, 8, pikepdf.Name.DeviceRGB, rgb_pixels(),
                  Mask=pikepdf.Array([0, 10, 0, 10, 0, 10])),
        Matte=image(2, 1, 8, pikepdf.Name.DeviceRGB, bytes([255, 0, 0, 0, 0, 255]), SMask=smask),
        Gray16=image(3, 1, 16, pikepdf.Name.DeviceGray, bytes([0, 0, 0x80, 0, 0xFF, 0xFF]),
                     Decode=pikepdf.Array([1, 0]), Mask=pikepdf.Array([0, 1000])),
        Short=image(2, 1, 8, pikepdf.Name.DeviceRGB, bytes([9, 9, 9, 200, 0, 0]),
                    Mask=pikepdf.Array([0, 10, 0, 10])),
    )
    page.Resources = pikepdf.Dictionary(XObject=xobjects)
    path = os.path.join(folder, "images.pdf")
    pdf.save(path)
    subprocess.run(["qpdf", "--check", path], check=True, stdout=subprocess.DEVNULL)


def sample(v, x=255):
    # Samples are written rounding halves up.
    return math.floor(v * x + 0.5)


def gray_of(r, g, b):
    return 0.3 * r + 0.59 * g + 0.11 * b


def check(original, saved):
    original_pdf = pikepdf.open(original)
    saved_pdf = pikepdf.open(saved)
    before = original_pdf.pages[0].Resources.XObject
    after = saved_pdf.pages[0].Resources.XObject
    lines = []
    # Key: RGB to gray.
    src = before.Key.read_bytes()
    gray = [sample(gray_of(*(src[3 * i + k] / 255 for k in range(3)))) for i in range(4)]
    lo, hi = gray_of(0, 0, 0) * 255, gray_of(10 / 255, 10 / 255, 10 / 255) * 255
    lines.append(("Key", str(after.Key.ColorSpace), [int(v) for v in after.Key.Mask],
                  list(after.Key.read_bytes())))
    lines.append(("Key", "/DeviceGray", [math.trunc(min(lo, hi)), math.trunc(max(lo, hi))], gray))
    # Matte: RGB to gray, the soft mask's Matte too.
    matte = [float(v) for v in after.Matte.SMask.Matte]
    lines.append(("Matte", str(after.Matte.ColorSpace), [round(v, 4) for v in matte],
                  list(after.Matte.read_bytes())))
    lines.append(("Matte", "/DeviceGray", [round(gray_of(1, 0.5, 0), 4)],
                  [sample(gray_of(1, 0, 0)), sample(gray_of(0, 0, 1))]))
    # Gray16 to RGB: Decode [1 0] applied, the new image with the default Decode.
    src = before.Gray16.read_bytes()
    levels = [1 - int.from_bytes(src[2 * i:2 * i + 2], "big") / 65535 for i in range(3)]
    samples = []
    for v in levels:
        word = sample(v, 65535)
        samples += [word >> 8, word & 255] * 3
    x = 65535
    lo, hi = (1 + 0 * (0 - 1) / x) * x, (1 + 1000 * (0 - 1) / x) * x
    key = [math.trunc(min(lo, hi)), math.trunc(max(lo, hi))] * 3
    lines.append(("Gray16", str(after.Gray16.ColorSpace), [int(v) for v in after.Gray16.Mask],
                  list(after.Gray16.read_bytes()), "/Decode" in after.Gray16))
    lines.append(("Gray16", "/DeviceRGB", key, samples, False))
    # Short: a key of too few pairs stays as it was; the samples are converted.
    src = before.Short.read_bytes()
    lines.append(("Short", str(after.Short.ColorSpace), [int(v) for v in after.Short.Mask],
                  list(after.Short.read_bytes())))
    lines.append(("Short", "/DeviceGray", [0, 10, 0, 10],
                  [sample(gray_of(*(src[3 * i + k] / 255 for k in range(3)))) for i in range(2)]))
    for i in range(0, len(lines), 2):
        got, expected = lines[i], lines[i + 1]
        print("same" if got == expected else "differ", got[0], got, expected)


if __name__ == "__main__":
    if sys.argv[1] == "check":
        check(sys.argv[2], sys.argv[3])
    else:
        write(sys.argv[1])
