#!/usr/bin/python3
"""Writes images.pdf into the folder given: image XObjects of every depth and colour space, with
soft masks, colour-key and stencil masks, Matte, Decode, Intent, OPI and Alternates, written by
pikepdf; and JPEG 2000 images whose codestreams come from opj_compress, wrapped in JP2 boxes
assembled here (colour boxes enumerated or with ICC profiles, palette and component-mapping
boxes). names.txt lists "name object-number" for each image; expected.txt holds the facts
worked out here from the JPEG 2000 boxes (palette lookups, CalGray numbers)."""
import os
import struct
import subprocess
import sys
import tempfile
import zlib

import pikepdf
from pikepdf import Array, Dictionary, Name

folder = sys.argv[1]
repo = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
pdf = pikepdf.new()
page = pdf.add_blank_page(page_size=(200, 200))
images = {}
every = {}


def image(name, width, height, bits, data, drawn=True, **entries):
    stream = pikepdf.Stream(pdf, data)
    stream.Type = Name.XObject
    stream.Subtype = Name.Image
    stream.Width = width
    stream.Height = height
    if bits is not None:
        stream.BitsPerComponent = bits
    for key, value in entries.items():
        stream[Name("/" + key)] = value
    stream = pdf.make_indirect(stream)
    every[name] = stream
    if drawn:
        images[name] = stream
    return stream


def samples(width, height, comps, bits):
    return bytes((i * 37) & 0xFF for i in range((width * comps * bits + 7) // 8 * height))


# Plain images of every depth and family.
for bits in (1, 2, 4, 8, 16):
    image("Gray%d" % bits, 5, 3, bits, samples(5, 3, 1, bits), ColorSpace=Name.DeviceGray)
image("RGB8", 4, 2, 8, samples(4, 2, 3, 8), ColorSpace=Name.DeviceRGB,
      Decode=Array([1, 0, 0, 1, 0.5, 1]), Interpolate=True, Intent=Name.Perceptual)
image("CMYK8", 3, 3, 8, samples(3, 3, 4, 8), ColorSpace=Name.DeviceCMYK)
lab = Array([Name.Lab, Dictionary(WhitePoint=Array([0.9505, 1, 1.089]))])
image("Lab8", 2, 2, 8, samples(2, 2, 3, 8), ColorSpace=lab)
image("Indexed4", 6, 2, 4, samples(6, 2, 1, 4),
      ColorSpace=Array([Name.Indexed, Name.DeviceRGB, 15, bytes(range(48))]))
calgray = Array([Name.CalGray, Dictionary(WhitePoint=Array([0.9505, 1, 1.089]), Gamma=2.2)])
image("CalGray8", 2, 1, 8, samples(2, 1, 1, 8), ColorSpace=calgray)
with open(os.path.join(repo, "Resources/ICC/Generic Ostrivo Gray.icm"), "rb") as f:
    gray_profile = f.read()
icc = pdf.make_stream(gray_profile)
icc.N = 1
image("ICCGray8", 2, 2, 8, samples(2, 2, 1, 8), ColorSpace=Array([Name.ICCBased, icc]))
sep = Array([Name.Separation, Name.Gold, Name.DeviceCMYK,
             Dictionary(FunctionType=2, Domain=Array([0, 1]), C0=Array([0, 0, 0, 0]),
                        C1=Array([0, 0.2, 1, 0]), N=1)])
image("Sep8", 2, 2, 8, samples(2, 2, 1, 8), ColorSpace=sep)
image("Mask1", 8, 2, 1, samples(8, 2, 1, 1), ImageMask=True, Decode=Array([1, 0]))
# An image mask whose BitsPerComponent says otherwise.
image("MaskBits8", 8, 2, 8, samples(8, 2, 1, 1), ImageMask=True)

# Masks: a soft mask hides Mask; colour keys; stencils; soft mask in data.
soft = image("SoftMask", 4, 2, 8, samples(4, 2, 1, 8), drawn=False, ColorSpace=Name.DeviceGray,
             Matte=Array([0.25, 0.5, 1]))
stencil = image("Stencil", 4, 2, 1, samples(4, 2, 1, 1), drawn=False, ImageMask=True)
image("SMaskAndMask", 4, 2, 8, samples(4, 2, 3, 8), ColorSpace=Name.DeviceRGB, SMask=soft,
      Mask=Array([0, 10, 0, 10, 0, 10]))
image("ColorKey", 4, 2, 8, samples(4, 2, 3, 8), ColorSpace=Name.DeviceRGB,
      Mask=Array([0, 10, 20, 30, 40, 50]))
image("StencilMasked", 4, 2, 8, samples(4, 2, 3, 8), ColorSpace=Name.DeviceRGB, Mask=stencil)
image("SMaskInData", 4, 2, 8, samples(4, 2, 3, 8), ColorSpace=Name.DeviceRGB, SMaskInData=1)
image("BadMatte", 4, 2, 8, samples(4, 2, 1, 8), ColorSpace=Name.DeviceGray,
      Matte=Array([0.5, Name.X, 1]))
image("BadIntent", 2, 1, 8, samples(2, 1, 1, 8), ColorSpace=Name.DeviceGray,
      Intent=5)
alt_print = image("AltPrint", 2, 1, 8, samples(2, 1, 1, 8), drawn=False,
                  ColorSpace=Name.DeviceGray)
alt_other = image("AltOther", 2, 1, 8, samples(2, 1, 1, 8), drawn=False,
                  ColorSpace=Name.DeviceGray)
opi = Dictionary({"/1.3": Dictionary(Type=Name.OPI, Version=1.3, F=pikepdf.String("hi.tif"))})
image("OPIAlt", 2, 1, 8, samples(2, 1, 1, 8), ColorSpace=Name.DeviceGray, OPI=opi,
      Alternates=Array([Dictionary(Image=alt_other), 7,
                        Dictionary(Image=alt_print, DefaultForPrinting=True)]))
# Samples declared to live in an external file, with that file's filters and a decoded length:
# in the page's resources but never drawn, as viewers would go looking for the file.
image("External", 4, 2, 8, samples(4, 2, 3, 8), ColorSpace=Name.DeviceRGB,
      F=pikepdf.String("external-samples.bin"), FFilter=Name.FlateDecode,
      FDecodeParms=Dictionary(Predictor=1), DL=24)
undrawn = {"External"}


# JPEG 2000: codestreams from opj_compress, boxes assembled here.
work = tempfile.mkdtemp()


def codestream(width, height, comps, tag):
    raw = os.path.join(work, tag + ".raw")
    with open(raw, "wb") as f:
        f.write(bytes((i * 53 + c * 17) & 0xFF for i in range(width * height) for c in range(comps)))
    out = os.path.join(work, tag + ".j2k")
    subprocess.run(["opj_compress", "-i", raw, "-o", out, "-F",
                    "%d,%d,%d,8,u" % (width, height, comps), "-n", "2"], check=True,
                   stdout=subprocess.DEVNULL)
    with open(out, "rb") as f:
        return f.read()


def box(kind, payload):
    return struct.pack(">I", 8 + len(payload)) + kind + payload


def jp2(code, width, height, comps, colr, pclr=None, cmap=None):
    header = box(b"ihdr", struct.pack(">IIHBBBB", height, width, comps, 7, 7, 0, 0)) + colr
    if pclr is not None:
        header += pclr
    if cmap is not None:
        header += cmap
    data = (box(b"jP  ", b"\r\n\x87\n") + box(b"ftyp", b"jp2 " + struct.pack(">I", 0) + b"jp2 ") +
            box(b"jp2h", header) + box(b"jp2c", code))
    path = os.path.join(work, "%d-%d.jp2" % (width, len(data)))
    with open(path, "wb") as f:
        f.write(data)
    # OpenJPEG must read the boxes as JP2 (palettes it cannot map are judged by the test).
    if cmap is None:
        subprocess.run(["opj_dump", "-i", path], check=True, stdout=subprocess.DEVNULL)
    return data


def enumerated(code):
    return box(b"colr", struct.pack(">BBBI", 1, 0, 0, code))


def embedded(profile):
    return box(b"colr", struct.pack(">BBB", 2, 0, 0) + profile)


def palette(rows, columns):
    body = struct.pack(">HB", len(rows), columns) + bytes([7] * columns)
    for row in rows:
        body += bytes(row)
    return box(b"pclr", body)


def mapping(pcols):
    return box(b"cmap", b"".join(struct.pack(">HBB", 0, 1, p) for p in pcols))


def jpx(name, data, **entries):
    image(name, 4, 4, None, data, Filter=Name.JPXDecode, **entries)


with open(os.path.join(repo, "Resources/ICC/WAN-IFRA/ISOcoated_v2_eci.icc"), "rb") as f:
    cmyk_profile = f.read()
rgb3 = codestream(4, 4, 3, "rgb")
gray1 = codestream(4, 4, 1, "gray")
cmyk4 = codestream(4, 4, 4, "cmyk")
jpx("JPXsRGB", jp2(rgb3, 4, 4, 3, enumerated(16)))
jpx("JPXGrey", jp2(gray1, 4, 4, 1, enumerated(17)))
jpx("JPXCMYK", jp2(cmyk4, 4, 4, 4, enumerated(12)))
jpx("JPXLab", jp2(rgb3, 4, 4, 3, enumerated(14)))
# A CMYK profile over a three-component codestream: the profile decides N.
jpx("JPXICCCMYK", jp2(rgb3, 4, 4, 3, embedded(cmyk_profile)))
jpx("JPXICCGray", jp2(gray1, 4, 4, 1, embedded(gray_profile)))
jpx("JPXWithCS", jp2(rgb3, 4, 4, 3, enumerated(17)), ColorSpace=Name.DeviceRGB,
    BitsPerComponent=8)
jpx("JPXBare", rgb3)
jpx("JPXMask", jp2(gray1, 4, 4, 1, enumerated(17)), ImageMask=True, BitsPerComponent=1)
rows4 = [[10 * k + c for c in range(4)] for k in range(5)]
rows3 = [[10 * k + c for c in range(3)] for k in range(5)]
cases = {
    "JPXPalIdentity": (rows3, 3, [0, 1, 2]),
    "JPXPalPermuted": (rows3, 3, [2, 0, 1]),
    "JPXPalWide": (rows4, 4, [3, 1, 0]),
    "JPXPalBadColumn": (rows3, 3, [0, 1, 3]),
    "JPXPalShortMap": (rows3, 3, [0, 1]),
}
expected = []
for name, (rows, npc, pcols) in cases.items():
    jpx(name, jp2(gray1, 4, 4, 1, enumerated(16), palette(rows, npc), mapping(pcols)))
    if all(p < npc for p in pcols) and len(pcols) == 3:
        lookup = bytes(rows[k][pcols[i]] for k in range(len(rows)) for i in range(3))
        expected.append("%s %d %s" % (name, len(rows) - 1, lookup.hex()))
    else:
        expected.append("%s fails" % name)
# The CalGray of enumerated greyscale: the single-precision constants as doubles.
f32 = lambda v: struct.unpack("<f", struct.pack("<f", v))[0]
expected.append("CalGray %r %r %r %r" % (f32(0.9595), f32(1.089), f32(2.2222), f32(1.0)))

content = b"".join(b"q 10 0 0 10 0 0 cm /%s Do Q\n" % n.encode() for n in images
                  if n not in undrawn)
page.Contents = pdf.make_stream(content)
page.Resources = Dictionary(XObject=Dictionary({"/" + n: s for n, s in images.items()}))
pdf.save(os.path.join(folder, "images.pdf"))
# Saving renumbers the objects: the names are read back from the saved file.
saved = pikepdf.open(os.path.join(folder, "images.pdf"))
with open(os.path.join(folder, "names.txt"), "w") as f:
    drawn = saved.pages[0].Resources.XObject
    for n, s in drawn.items():
        f.write("%s %d\n" % (n[1:], s.objgen[0]))
    f.write("AltOther %d\n" % drawn.OPIAlt.Alternates[0].Image.objgen[0])
    f.write("AltPrint %d\n" % drawn.OPIAlt.Alternates[2].Image.objgen[0])
with open(os.path.join(folder, "expected.txt"), "w") as f:
    f.write("\n".join(expected) + "\n")
