#!/usr/bin/python3
"""Writes one-page PDF files into the folder given, one per case, and cases.txt listing them:
opaque images painted onto the page (whose rows the page raster takes whole, without their
shapes and opacities stored) under the transparency that reads those rows again: a non-isolated
group of translucent fills under Multiply, a knockout group of an image and a translucent fill,
an isolated group with an image inside at constant alpha, a luminosity soft mask whose group is
an image, an alpha soft mask made of an image with its own soft mask, an image with a soft mask
over an image, and a tiling pattern whose cell holds an image."""
import math
import sys
import zlib

import pikepdf
from pikepdf import Array, Dictionary, Name, Stream

folder = sys.argv[1]
names = []


def samples(width, height, comps, period):
    data = bytearray()
    for y in range(height):
        for x in range(width):
            for c in range(comps):
                v = 128 + 100 * math.sin(2 * math.pi * (x + 0.7 * y) / period + c * 1.9)
                data.append(int(round(v)))
    return bytes(data)


def image(pdf, width, height, comps, period, smask=None):
    made = Stream(pdf, zlib.compress(samples(width, height, comps, period)))
    made.Filter = Name.FlateDecode
    made.Type = Name.XObject
    made.Subtype = Name.Image
    made.Width = width
    made.Height = height
    made.ColorSpace = Name.DeviceGray if comps == 1 else Name.DeviceRGB
    made.BitsPerComponent = 8
    if smask is not None:
        made.SMask = smask
    return pdf.make_indirect(made)


def form(pdf, content, bbox, resources, group):
    made = Stream(pdf, content.encode("latin-1"))
    made.Type = Name.XObject
    made.Subtype = Name.Form
    made.BBox = Array(bbox)
    made.Resources = resources
    if group is not None:
        made.Group = group
    return pdf.make_indirect(made)


def group(isolated=False, knockout=False, cs=None):
    made = Dictionary(Type=Name.Group, S=Name.Transparency)
    if isolated:
        made.I = True
    if knockout:
        made.K = True
    if cs is not None:
        made.CS = cs
    return made


def case(name, build):
    pdf = pikepdf.new()
    page = pdf.add_blank_page(page_size=(144, 144))
    content, resources = build(pdf)
    # The opaque image under everything, over most of the page.
    resources.XObject = resources.get("/XObject", Dictionary())
    resources.XObject.Base = image(pdf, 48, 40, 3, 13)
    page.obj.Contents = Stream(pdf, ("q 130 0 0 120 6 10 cm /Base Do Q\n" + content).encode())
    page.obj.Resources = resources
    pdf.save("%s/%s.pdf" % (folder, name))
    names.append(name)


def half(key, alpha, mode=None):
    state = Dictionary(Type=Name.ExtGState, ca=alpha, CA=alpha)
    if mode is not None:
        state.BM = Name("/" + mode)
    return Dictionary({"/" + key: state})


def non_isolated(pdf):
    body = "/H gs 0.9 0.1 0.1 rg 0 0 60 60 re f 0.1 0.2 0.9 rg 25 25 60 60 re f"
    g = form(pdf, body, [0, 0, 90, 90], Dictionary(ExtGState=half("H", 0.5, "Multiply")),
             group())
    return "q 1.2 0 0 1.2 10 20 cm /G Do Q", Dictionary(XObject=Dictionary(G=g))


def knockout(pdf):
    inner = image(pdf, 20, 16, 3, 7)
    body = ("q 50 0 0 40 5 5 cm /Im Do Q /H gs 0.2 0.8 0.3 rg 20 20 60 50 re f "
            "0.9 0.6 0.1 rg 40 0 40 80 re f")
    res = Dictionary(ExtGState=half("H", 0.6), XObject=Dictionary(Im=inner))
    g = form(pdf, body, [0, 0, 90, 90], res, group(knockout=True))
    return "q 1.3 0 0 1.3 12 8 cm /G Do Q", Dictionary(XObject=Dictionary(G=g))


def isolated_image(pdf):
    inner = image(pdf, 24, 20, 3, 9)
    body = "q 70 0 0 60 5 5 cm /Im Do Q 0.3 0.3 0.9 rg 50 50 30 30 re f"
    g = form(pdf, body, [0, 0, 90, 90], Dictionary(XObject=Dictionary(Im=inner)),
             group(isolated=True, cs=Name.DeviceRGB))
    res = Dictionary(XObject=Dictionary(G=g), ExtGState=half("P", 0.7))
    return "q /P gs 1.4 0 0 1.4 4 6 cm /G Do Q", res


def luminosity_image(pdf):
    mask_image = image(pdf, 30, 30, 1, 11)
    mask_group = form(pdf, "q 144 0 0 144 0 0 cm /M Do Q", [0, 0, 144, 144],
                      Dictionary(XObject=Dictionary(M=mask_image)), group(cs=Name.DeviceGray))
    state = Dictionary(Type=Name.ExtGState,
                       SMask=Dictionary(Type=Name.Mask, S=Name.Luminosity, G=mask_group))
    over = image(pdf, 36, 30, 3, 5)
    res = Dictionary(ExtGState=Dictionary(L=state), XObject=Dictionary(Over=over))
    return "q /L gs 120 0 0 110 12 16 cm /Over Do Q", res


def alpha_of_image(pdf):
    soft = image(pdf, 16, 16, 1, 6)
    masked = image(pdf, 32, 28, 3, 8, smask=soft)
    mask_group = form(pdf, "q 100 0 0 100 20 20 cm /M Do Q", [0, 0, 144, 144],
                      Dictionary(XObject=Dictionary(M=masked)), group())
    state = Dictionary(Type=Name.ExtGState,
                       SMask=Dictionary(Type=Name.Mask, S=Name.Alpha, G=mask_group))
    res = Dictionary(ExtGState=Dictionary(A=state))
    return "q /A gs 0.1 0.5 0.9 rg 0 0 144 144 re f Q", res


def soft_masked_image(pdf):
    soft = image(pdf, 20, 18, 1, 5)
    over = image(pdf, 40, 36, 3, 10, smask=soft)
    return "q 110 0 0 100 20 30 cm /Over Do Q", Dictionary(XObject=Dictionary(Over=over))


def tiled_image(pdf):
    cell = image(pdf, 12, 12, 3, 5)
    pattern = Stream(pdf, b"q 24 0 0 24 0 0 cm /C Do Q")
    pattern.Type = Name.Pattern
    pattern.PatternType = 1
    pattern.PaintType = 1
    pattern.TilingType = 1
    pattern.BBox = Array([0, 0, 24, 24])
    pattern.XStep = 30
    pattern.YStep = 28
    pattern.Resources = Dictionary(XObject=Dictionary(C=cell))
    pattern = pdf.make_indirect(pattern)
    res = Dictionary(Pattern=Dictionary(T=pattern), ExtGState=half("H", 0.8))
    return "q /H gs /Pattern cs /T scn 14 20 116 100 re f Q", res


case("nonIsolatedGroup", non_isolated)
case("knockoutGroup", knockout)
case("isolatedGroupOfAnImage", isolated_image)
case("luminosityMaskOfAnImage", luminosity_image)
case("alphaMaskOfAMaskedImage", alpha_of_image)
case("softMaskedImage", soft_masked_image)
case("tiledImage", tiled_image)

with open("%s/cases.txt" % folder, "w") as out:
    out.write("\n".join(names) + "\n")
