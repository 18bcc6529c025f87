#!/usr/bin/python3
"""Writes images.pdf into the folder given: image XObjects written by pikepdf for the defaults
of the image interface (sizes from 0 x 0 to 2^31 - 1 on a side, masks, every colour family,
Decode and Range entries, compressed and plain data). names.txt lists, per image, its name, its
object number and the length of its stored data as the saved file holds it."""
import os
import sys
import zlib

import pikepdf
from pikepdf import Array, Dictionary, Name

folder = sys.argv[1]
repo = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
pdf = pikepdf.new()
page = pdf.add_blank_page(page_size=(200, 200))
images = {}


def image(name, width, height, bits, data, compress=False, **entries):
    stream = pikepdf.Stream(pdf, zlib.compress(data) if compress else data)
    if compress:
        stream.Filter = Name.FlateDecode
    stream.Type = Name.XObject
    stream.Subtype = Name.Image
    stream.Width = width
    stream.Height = height
    if bits is not None:
        stream.BitsPerComponent = bits
    for key, value in entries.items():
        stream[Name("/" + key)] = value
    images[name] = pdf.make_indirect(stream)


def samples(count):
    return bytes((i * 37) & 0xFF for i in range(count))


def profile(file_name, n, **entries):
    with open(os.path.join(repo, "Resources/ICC", file_name), "rb") as f:
        icc = pdf.make_stream(f.read())
    icc.N = n
    for key, value in entries.items():
        icc[Name("/" + key)] = value
    return Array([Name.ICCBased, icc])


cmyk_tint = Dictionary(FunctionType=2, Domain=Array([0, 1]), C0=Array([0, 0, 0, 0]),
                       C1=Array([0, 0.2, 1, 0]), N=1)
white = Array([0.9505, 1, 1.089])

image("Mask100x10", 100, 10, 1, samples(130), ImageMask=True)
image("RGB3x1", 3, 1, 8, samples(9), ColorSpace=Name.DeviceRGB)
image("Empty0x0", 0, 0, 8, b"\0", ColorSpace=Name.DeviceGray)
image("Gray1", 10, 3, 1, samples(6), ColorSpace=Name.DeviceGray)
image("CMYK8", 5, 2, 8, samples(40), compress=True, ColorSpace=Name.DeviceCMYK)
image("Indexed4", 6, 2, 4, samples(6),
      ColorSpace=Array([Name.Indexed, Name.DeviceRGB, 15, bytes(range(48))]))
image("IndexedGray8", 3, 1, 8, samples(3),
      ColorSpace=Array([Name.Indexed, Name.DeviceGray, 3, b"\0\x40\x80\xff"]))
image("Lab8", 2, 2, 8, samples(12),
      ColorSpace=Array([Name.Lab, Dictionary(WhitePoint=white, Range=Array([-50, 50, -20, 30]))]))
image("ICCRGB8", 2, 1, 8, samples(6),
      ColorSpace=profile("AdobeRGB1998.icc", 3, Range=Array([0, 1, 0, 0.5, 0, 2])))
image("ICCGray8", 2, 2, 8, samples(4), ColorSpace=profile("Generic Ostrivo Gray.icm", 1))
image("SepBlack8", 2, 2, 8, samples(4),
      ColorSpace=Array([Name.Separation, Name.Black, Name.DeviceCMYK, cmyk_tint]))
image("SepGold8", 2, 2, 8, samples(4),
      ColorSpace=Array([Name.Separation, Name.Gold, Name.DeviceCMYK, cmyk_tint]))
image("DeviceN2", 2, 1, 8, samples(4),
      ColorSpace=Array([Name.DeviceN, Array([Name.Cyan, Name.Magenta]), Name.DeviceCMYK,
                        Dictionary(FunctionType=2, Domain=Array([0, 1, 0, 1]),
                                   C0=Array([0, 0, 0, 0]), C1=Array([1, 1, 0, 0]), N=1)]))
image("CalGray16", 3, 1, 16, samples(6),
      ColorSpace=Array([Name.CalGray, Dictionary(WhitePoint=white, Gamma=2.2)]))
image("CalRGB2", 5, 1, 2, samples(4), ColorSpace=Array([Name.CalRGB, Dictionary(WhitePoint=white)]))
image("RGBFlate", 16, 16, 8, bytes([10, 200, 30]) * 256, compress=True,
      ColorSpace=Name.DeviceRGB, Decode=Array([1, 0, 0, 1, 0, 1]))
# Sizes no real image has: the decoded length passes 64 bits, or only the row's bit count does.
image("Huge", 2147483647, 2147483647, 16, samples(8), ColorSpace=Name.DeviceCMYK)
image("HugeBits", 2147483647, 1, 2147483647, samples(8), ColorSpace=Name.DeviceCMYK)
image("NegativeWidth", -4, 2, 8, samples(8), ColorSpace=Name.DeviceGray)

xobjects = Dictionary()
for name, stream in images.items():
    xobjects[Name("/" + name)] = stream
page.Resources = Dictionary(XObject=xobjects)
target = os.path.join(folder, "images.pdf")
pdf.save(target)

saved = pikepdf.open(target)
with open(os.path.join(folder, "names.txt"), "w") as out:
    for name, stream in saved.pages[0].Resources.XObject.items():
        raw = stream.read_raw_bytes()
        out.write("%s %d %d\n" % (name[1:], stream.objgen[0], len(raw)))
