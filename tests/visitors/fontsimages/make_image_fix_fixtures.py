#!/usr/bin/env python3
"""Writes the fixtures of the image resolution, alternates, tone and sharpness fix tests into a
folder (argument 1) with pikepdf, a writer other than ours. Every file has one page whose
images are Flate-compressed unless said otherwise; sample data is written as numpy arrays in
the sidecar file NAME.npz (arrays a, b, ... by image name) where a test models the result.

Resolution (page 1000 x 1000 pt):
  res-a.pdf      a 3000 x 30 gray image placed at 721 x 7.2 pt (299.6 x 300 ppi);
  res-grow.pdf   a 36 x 36 gray image at 72 x 72 pt (36 ppi);
  res-150.pdf    a 150 x 150 gray image at 72 x 72 pt (150 ppi);
  res-tiny.pdf   a 4 x 4 gray image at 0.72 x 0.72 pt (400 ppi);
  res-rot.pdf    a 200 x 100 gray image under [0 72 -144 0 200 100] (width edge 72 pt);
  res-twice.pdf  one 144 x 144 image placed twice at 72 x 72 pt;
  res-scaled.pdf one 144 x 144 image placed at 72 x 72 and at 36 x 36 pt;
  res-indexed.pdf an Indexed (DeviceRGB, 4 colours) 144 x 144 image of 8 bits at 72 pt;
  res-colorkey.pdf the same image with a /Mask [0 0] colour key;
  res-smask.pdf  a 144 x 144 RGB image with a 100 x 100 soft mask, at 72 pt;
  res-inline.pdf a 144 x 144 gray inline image at 72 pt;
  res-models.pdf a 96 x 96 smooth gray image at 72 x 72 pt (sidecar: a).

Alternates (all images 72 x 72 pt unless said):
  alt-empty.pdf    an image with an empty /Alternates array;
  alt-noprint.pdf  an image whose two alternates lack /DefaultForPrinting (one false);
  alt-print.pdf    a 200 x 200 image with alternates of 100 x 100 (default for printing) and
                   50 x 50;
  alt-equal.pdf    a 20 x 20 image with two alternates of 30 x 30, the first filled with 10,
                   the second with 200;
  alt-broken.pdf   an image with an alternate without /Width;
  alt-add.pdf      five images: 300 ppi DeviceCMYK (300 x 300), 72 ppi DeviceCMYK,
                   72 ppi DeviceRGB, 72 ppi DeviceGray, 72 ppi Indexed over DeviceRGB.

Tone (each image 32 x 32 at 72 x 72 pt):
  tone.pdf  Im1 DeviceGray gradient, Im2 DeviceCMYK gradient, Im3 a stencil mask, Im4 Indexed
            over DeviceRGB of 8 bits, Im5 DeviceGray of 1 bit (sidecar: a = Im1, b = Im2,
            d = Im4 palette colours per pixel).
"""
import os
import sys
import zlib

import numpy as np
import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]


def image(pdf, data, width, height, space=Name.DeviceGray, bits=8, **entries):
    return pdf.make_stream(zlib.compress(bytes(data)), Type=Name.XObject, Subtype=Name.Image,
                           Filter=Name.FlateDecode, Width=width, Height=height,
                           ColorSpace=space, BitsPerComponent=bits, **entries)


def page_file(name, build, box=(0, 0, 1000, 1000), arrays=None):
    pdf = pikepdf.new()
    images, content = build(pdf)
    page = Dictionary(Type=Name.Page, MediaBox=Array(list(box)),
                      Resources=Dictionary(XObject=Dictionary(**images)),
                      Contents=pdf.make_stream(content))
    pdf.pages.append(pikepdf.Page(page))
    # Streams stay as written: an unfiltered image must stay unfiltered.
    pdf.save(os.path.join(OUT, name), compress_streams=False)
    if arrays:
        np.savez(os.path.join(OUT, name + ".npz"), **arrays)


def gray(width, height, seed=0):
    rng = np.random.default_rng(seed)
    return rng.integers(0, 256, size=(height, width), dtype=np.uint8)


# Resolution.
page_file("res-a.pdf", lambda pdf: ({"Im1": image(pdf, gray(3000, 30).tobytes(), 3000, 30)},
                                    b"q 721 0 0 7.2 10 10 cm /Im1 Do Q\n"))
page_file("res-grow.pdf", lambda pdf: ({"Im1": image(pdf, gray(36, 36).tobytes(), 36, 36)},
                                       b"q 72 0 0 72 10 10 cm /Im1 Do Q\n"))
page_file("res-150.pdf", lambda pdf: ({"Im1": image(pdf, gray(150, 150).tobytes(), 150, 150)},
                                      b"q 72 0 0 72 10 10 cm /Im1 Do Q\n"))
page_file("res-tiny.pdf", lambda pdf: ({"Im1": image(pdf, gray(4, 4).tobytes(), 4, 4)},
                                       b"q 0.72 0 0 0.72 10 10 cm /Im1 Do Q\n"))
page_file("res-rot.pdf", lambda pdf: ({"Im1": image(pdf, gray(200, 100).tobytes(), 200, 100)},
                                      b"q 0 72 -144 0 200 100 cm /Im1 Do Q\n"))
page_file("res-twice.pdf", lambda pdf: ({"Im1": image(pdf, gray(144, 144).tobytes(), 144, 144)},
                                        b"q 72 0 0 72 10 10 cm /Im1 Do Q\n"
                                        b"q 72 0 0 72 100 10 cm /Im1 Do Q\n"))
page_file("res-scaled.pdf", lambda pdf: ({"Im1": image(pdf, gray(144, 144).tobytes(), 144, 144)},
                                         b"q 72 0 0 72 10 10 cm /Im1 Do Q\n"
                                         b"q 36 0 0 36 100 10 cm /Im1 Do Q\n"))
palette = bytes([255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0])
indices = (np.arange(144 * 144).reshape(144, 144) // 7 % 4).astype(np.uint8)


def indexed(pdf, **entries):
    space = Array([Name.Indexed, Name.DeviceRGB, 3, pikepdf.String(palette)])
    return image(pdf, indices.tobytes(), 144, 144, space, **entries)


page_file("res-indexed.pdf", lambda pdf: ({"Im1": indexed(pdf)},
                                          b"q 72 0 0 72 10 10 cm /Im1 Do Q\n"))
page_file("res-colorkey.pdf", lambda pdf: ({"Im1": indexed(pdf, Mask=Array([0, 0]))},
                                           b"q 72 0 0 72 10 10 cm /Im1 Do Q\n"))


def smask(pdf):
    mask = image(pdf, gray(100, 100, 3).tobytes(), 100, 100)
    rgb = np.dstack([gray(144, 144, s) for s in (4, 5, 6)])
    return ({"Im1": image(pdf, rgb.tobytes(), 144, 144, Name.DeviceRGB, SMask=mask)},
            b"q 72 0 0 72 10 10 cm /Im1 Do Q\n")


page_file("res-smask.pdf", smask)
inline_data = gray(144, 144, 7).tobytes()
page_file("res-inline.pdf", lambda pdf: ({}, b"q 72 0 0 72 10 10 cm\nBI /W 144 /H 144 /CS /G "
                                         b"/BPC 8 ID\n" + inline_data + b"\nEI Q\n"))
yy, xx = np.mgrid[0:96, 0:96]
noise = (127.5 + 100 * np.sin(xx / 9.0) * np.cos(yy / 13.0)).round().astype(np.uint8)
page_file("res-models.pdf", lambda pdf: ({"Im1": image(pdf, noise.tobytes(), 96, 96)},
                                         b"q 72 0 0 72 10 10 cm /Im1 Do Q\n"),
          arrays={"a": noise})


# Alternates.
def alternate(pdf, width, height, value=128, print_default=None, **entries):
    dictionary = Dictionary(Image=image(pdf, bytes([value]) * (width * height), width, height,
                                        **entries))
    if print_default is not None:
        dictionary.DefaultForPrinting = print_default
    return dictionary


def alt_page(name, make):
    page_file(name, lambda pdf: ({"Im1": make(pdf)}, b"q 72 0 0 72 10 10 cm /Im1 Do Q\n"))


alt_page("alt-empty.pdf", lambda pdf: image(pdf, bytes(400), 20, 20, Alternates=Array([])))
alt_page("alt-noprint.pdf", lambda pdf: image(pdf, bytes(400), 20, 20, Alternates=Array(
    [alternate(pdf, 10, 10), alternate(pdf, 30, 30, print_default=False)])))
alt_page("alt-print.pdf", lambda pdf: image(pdf, bytes(40000), 200, 200, Alternates=Array(
    [alternate(pdf, 100, 100, 60, print_default=True), alternate(pdf, 50, 50, 90)])))
alt_page("alt-equal.pdf", lambda pdf: image(pdf, bytes(400), 20, 20, Alternates=Array(
    [alternate(pdf, 30, 30, 10), alternate(pdf, 30, 30, 200)])))


def broken(pdf):
    bad = pdf.make_stream(zlib.compress(bytes(100)), Type=Name.XObject, Subtype=Name.Image,
                          Filter=Name.FlateDecode, Height=10, ColorSpace=Name.DeviceGray,
                          BitsPerComponent=8)
    return image(pdf, bytes(400), 20, 20, Alternates=Array([Dictionary(Image=bad)]))


alt_page("alt-broken.pdf", broken)


def add(pdf):
    cmyk300 = image(pdf, bytes(300 * 300 * 4), 300, 300, Name.DeviceCMYK)
    cmyk72 = image(pdf, bytes(72 * 72 * 4), 72, 72, Name.DeviceCMYK)
    rgb72 = image(pdf, bytes(72 * 72 * 3), 72, 72, Name.DeviceRGB)
    gray72 = image(pdf, bytes(72 * 72), 72, 72)
    space = Array([Name.Indexed, Name.DeviceRGB, 3, pikepdf.String(palette)])
    index72 = image(pdf, bytes(72 * 72), 72, 72, space)
    images = {"Im1": cmyk300, "Im2": cmyk72, "Im3": rgb72, "Im4": gray72, "Im5": index72}
    content = b"".join(b"q 72 0 0 72 %d 10 cm /Im%d Do Q\n" % (10 + 100 * i, i + 1)
                       for i in range(5))
    return images, content


page_file("alt-add.pdf", add)


# Tone.
ramp = (np.add.outer(np.arange(32), np.arange(32)) * 4).clip(0, 255).astype(np.uint8)
cmyk_ramp = np.dstack([ramp, ramp[::-1], ramp.T, np.full_like(ramp, 40)])
checker = (np.add.outer(np.arange(32), np.arange(32)) // 4 % 2).astype(np.uint8)
tone_indices = (np.arange(32 * 32).reshape(32, 32) // 5 % 4).astype(np.uint8)
colours = np.frombuffer(palette, dtype=np.uint8).reshape(4, 3)[tone_indices]


def pack_bits(bits):
    return np.packbits(bits, axis=1).tobytes()


def tone(pdf):
    space = Array([Name.Indexed, Name.DeviceRGB, 3, pikepdf.String(palette)])
    images = {
        "Im1": image(pdf, ramp.tobytes(), 32, 32),
        "Im2": image(pdf, cmyk_ramp.tobytes(), 32, 32, Name.DeviceCMYK),
        "Im3": pdf.make_stream(zlib.compress(pack_bits(checker)), Type=Name.XObject,
                               Subtype=Name.Image, Filter=Name.FlateDecode, Width=32, Height=32,
                               ImageMask=True),
        "Im4": image(pdf, tone_indices.tobytes(), 32, 32, space),
        "Im5": image(pdf, pack_bits(checker), 32, 32, bits=1),
    }
    content = b"0 g\n" + b"".join(b"q 72 0 0 72 %d 10 cm /Im%d Do Q\n" % (10 + 100 * i, i + 1)
                                  for i in range(5))
    return images, content


page_file("tone.pdf", tone, arrays={"a": ramp, "b": cmyk_ramp, "d": colours})


# Compression (each image at 72 x 72 pt).
#   comp.pdf: Im1 RGB 40 x 40 of 8 bits (smooth), Im2 RGB 20 x 20 of 16 bits, Im3 a 64 x 64
#   stencil mask, Im4 Indexed over DeviceRGB 40 x 40, Im5 RGB 10 x 10 of 8 bits, Im6 gray
#   40 x 40 (smooth); sidecar a = Im1, f = Im6.
#   comp-none.pdf: Im1 RGB 16 x 16 Flate, Im2 RGB 16 x 16 unfiltered.
#   comp-smask.pdf: an RGB 40 x 40 image with a 40 x 40 gray soft mask, both Flate.
#   comp-shared.pdf: three pages placing one RGB 40 x 40 image.
yy, xx = np.mgrid[0:40, 0:40]
smooth = np.dstack([(127 + 100 * np.sin((xx + 3 * k) / 7.0) * np.cos(yy / 9.0)).round()
                    for k in range(3)]).astype(np.uint8)
smooth_gray = smooth[:, :, 0].copy()
deep = (np.arange(20 * 20 * 3, dtype=">u2") * 97).reshape(20, 20, 3)
mask64 = (np.add.outer(np.arange(64), np.arange(64)) // 8 % 2).astype(np.uint8)
index40 = (np.arange(40 * 40).reshape(40, 40) // 3 % 4).astype(np.uint8)


def comp(pdf):
    space = Array([Name.Indexed, Name.DeviceRGB, 3, pikepdf.String(palette)])
    images = {
        "Im1": image(pdf, smooth.tobytes(), 40, 40, Name.DeviceRGB),
        "Im2": image(pdf, deep.tobytes(), 20, 20, Name.DeviceRGB, bits=16),
        "Im3": pdf.make_stream(zlib.compress(np.packbits(mask64, axis=1).tobytes()),
                               Type=Name.XObject, Subtype=Name.Image, Filter=Name.FlateDecode,
                               Width=64, Height=64, ImageMask=True),
        "Im4": image(pdf, index40.tobytes(), 40, 40, space),
        "Im5": image(pdf, smooth[:10, :10].tobytes(), 10, 10, Name.DeviceRGB),
        "Im6": image(pdf, smooth_gray.tobytes(), 40, 40),
    }
    content = b"0 g\n" + b"".join(b"q 72 0 0 72 %d 10 cm /Im%d Do Q\n" % (10 + 100 * i, i + 1)
                                  for i in range(6))
    return images, content


page_file("comp.pdf", comp, arrays={"a": smooth, "f": smooth_gray})


def comp_none(pdf):
    flate = image(pdf, smooth[:16, :16].tobytes(), 16, 16, Name.DeviceRGB)
    plain = pdf.make_stream(smooth[:16, :16].tobytes(), Type=Name.XObject, Subtype=Name.Image,
                            Width=16, Height=16, ColorSpace=Name.DeviceRGB, BitsPerComponent=8)
    return ({"Im1": flate, "Im2": plain},
            b"q 72 0 0 72 10 10 cm /Im1 Do Q q 72 0 0 72 100 10 cm /Im2 Do Q\n")


page_file("comp-none.pdf", comp_none, arrays={"a": smooth[:16, :16]})


def comp_smask(pdf):
    mask = image(pdf, smooth_gray.tobytes(), 40, 40)
    return ({"Im1": image(pdf, smooth.tobytes(), 40, 40, Name.DeviceRGB, SMask=mask)},
            b"q 72 0 0 72 10 10 cm /Im1 Do Q\n")


page_file("comp-smask.pdf", comp_smask)

shared = pikepdf.new()
shared_image = image(shared, smooth.tobytes(), 40, 40, Name.DeviceRGB)
for _ in range(3):
    shared_page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 200, 200]),
                             Resources=Dictionary(XObject=Dictionary(Im1=shared_image)),
                             Contents=shared.make_stream(b"q 72 0 0 72 10 10 cm /Im1 Do Q\n"))
    shared.pages.append(pikepdf.Page(shared_page))
shared.save(os.path.join(OUT, "comp-shared.pdf"))



# The samples with their Decode arrays applied (decode.pdf): Im1 DeviceGray 8 bits with
# [1 0], Im2 DeviceGray 4 bits with [1 0], Im3 DeviceRGB 8 bits with [0 0.5 0 1 1 0]; the
# sidecar holds each image's expected bytes at its own depth, mapped by numpy as
# trunc(s x (D1 - D0) / (E1 - E0) + (D0 - E0) x (2^b - 1) / (E1 - E0) + 0.5).
def mapped(samples, decode, bits):
    top = 2 ** bits - 1
    out = np.empty_like(samples)
    components = len(decode) // 2
    for c in range(components):
        d0, d1 = decode[2 * c], decode[2 * c + 1]
        values = samples[..., c] if samples.ndim == 3 else samples
        result = np.trunc(values * (d1 - d0) + d0 * top + 0.5).clip(0, top)
        if samples.ndim == 3:
            out[..., c] = result
        else:
            out[...] = result
    return out


gray8 = smooth_gray[:8, :10]
gray4 = (smooth_gray[:6, :9] // 16).astype(np.uint8)
rgb8 = smooth[:5, :7]


def pack4(rows):
    padded = np.pad(rows, [(0, 0), (0, rows.shape[1] % 2)])
    return (padded[:, 0::2] << 4 | padded[:, 1::2]).astype(np.uint8)


def decoded(pdf):
    images = {
        "Im1": image(pdf, gray8.tobytes(), 10, 8, Decode=Array([1, 0])),
        "Im2": image(pdf, pack4(gray4).tobytes(), 9, 6, bits=4, Decode=Array([1, 0])),
        "Im3": image(pdf, rgb8.tobytes(), 7, 5, Name.DeviceRGB,
                     Decode=Array([0, 0.5, 0, 1, 1, 0])),
    }
    content = b"".join(b"q 72 0 0 72 %d 10 cm /Im%d Do Q\n" % (10 + 100 * i, i + 1)
                       for i in range(3))
    return images, content


page_file("decode.pdf", decoded, arrays={
    "g8": mapped(gray8, [1, 0], 8).tobytes(),
    "g4": pack4(mapped(gray4, [1, 0], 4)).tobytes(),
    "rgb": mapped(rgb8, [0, 0.5, 0, 1, 1, 0], 8).tobytes()})
