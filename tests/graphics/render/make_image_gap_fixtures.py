#!/usr/bin/python3
"""Writes one-page PDF files into the folder given, one per case, and cases.txt listing them:
rows of small opaque images side by side with blank columns between them (gray and RGB, upright,
enlarged so that device rows share a sample row, reduced, turned by a quarter turn and by other
angles), the page's rows thus written in pieces with gaps between them, then what reads and
writes those rows again: nothing, a translucent fill across the gaps, a non-isolated group under
Multiply, an image with a soft mask over the gaps, images straight onto the page across them,
opaque fills inside the gaps, a row of images drawn from right to left, and images overlapping
the ones before them."""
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
                v = 128 + 100 * math.sin(2 * math.pi * (x + 0.6 * y) / period + c * 1.7)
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


def placed(name, w, h, x, y, degrees=0):
    """The content that paints image name over w x h at (x, y), turned about its centre."""
    if degrees == 0:
        return "q %g 0 0 %g %g %g cm /%s Do Q\n" % (w, h, x, y, name)
    t = math.radians(degrees)
    c, s = math.cos(t), math.sin(t)
    cx, cy = x + w / 2, y + h / 2
    a, b, cc, d = w * c, w * s, -h * s, h * c
    e = cx - (a + cc) / 2
    f = cy - (b + d) / 2
    return "q %.5f %.5f %.5f %.5f %.5f %.5f cm /%s Do Q\n" % (a, b, cc, d, e, f, name)


def images_row(pdf, resources, right_to_left=False, overlap=False):
    """Three rows of images side by side over the page, gaps of 6 to 14 points between them."""
    kinds = [(12, 10, 1, 5), (14, 11, 3, 7), (40, 36, 3, 9), (9, 7, 1, 4), (60, 48, 3, 13)]
    xobjects = Dictionary()
    for k, (w, h, comps, period) in enumerate(kinds):
        xobjects["/I%d" % k] = image(pdf, w, h, comps, period)
    resources.XObject = xobjects
    content = ""
    rows = [(100, [0, 1, 2, 3], 0), (56, [1, 4, 0, 2], 90), (12, [2, 3, 4, 1], 30)]
    for y, order, degrees in rows:
        pieces = []
        x = 6
        for i, k in enumerate(order):
            w = 24 + 4 * (k % 3)
            turn = degrees if i % 2 else 0
            pieces.append(placed("I%d" % k, w, 30, x, y, turn))
            x += w + (6 + 4 * i if not overlap else -5)
        if right_to_left:
            pieces.reverse()
        content += "".join(pieces)
    return content


def translucent(key, alpha, mode=None):
    state = Dictionary(Type=Name.ExtGState, ca=alpha, CA=alpha)
    if mode is not None:
        state.BM = Name("/" + mode)
    return Dictionary({"/" + key: state})


def case(name, over="", right_to_left=False, overlap=False, extra=None):
    pdf = pikepdf.new()
    page = pdf.add_blank_page(page_size=(144, 144))
    resources = Dictionary()
    content = images_row(pdf, resources, right_to_left, overlap)
    if extra is not None:
        content += extra(pdf, resources)
    page.obj.Contents = Stream(pdf, (content + over).encode())
    page.obj.Resources = resources
    pdf.save("%s/%s.pdf" % (folder, name))
    names.append(name)


def translucent_fill(pdf, resources):
    resources.ExtGState = translucent("H", 0.5)
    return "q /H gs 0.9 0.2 0.1 rg 0 20 144 30 re 0 95 144 20 re f Q\n"


def multiply_group(pdf, resources):
    body = "/H gs 0.2 0.8 0.3 rg 0 0 140 50 re f 0.8 0.6 0.1 rg 30 30 40 100 re f"
    g = Stream(pdf, body.encode())
    g.Type = Name.XObject
    g.Subtype = Name.Form
    g.BBox = Array([0, 0, 144, 144])
    g.Resources = Dictionary(ExtGState=translucent("H", 0.6, "Multiply"))
    g.Group = Dictionary(Type=Name.Group, S=Name.Transparency)
    resources.XObject.G = pdf.make_indirect(g)
    return "q 1 0 0 1 2 40 cm /G Do Q\n"


def soft_masked_over(pdf, resources):
    soft = image(pdf, 18, 16, 1, 5)
    resources.XObject.S = image(pdf, 30, 26, 3, 8, smask=soft)
    return "q 130 0 0 90 7 30 cm /S Do Q\n"


def images_across(pdf, resources):
    resources.XObject.A = image(pdf, 20, 6, 3, 6)
    resources.XObject.B = image(pdf, 8, 30, 1, 5)
    return placed("A", 120, 12, 14, 108) + placed("B", 10, 120, 36, 8, 20)


def fills_in_gaps(pdf, resources):
    return ("0.1 0.3 0.9 rg 33 100 5 30 re f 70 100 7 30 re f 0 0 0 rg 40 56 3 30 re f "
            "1 1 0 rg 60 12 2 30 re f\n")


case("imagesApart")
case("translucentFillAcross", extra=translucent_fill)
case("multiplyGroupAcross", extra=multiply_group)
case("softMaskedImageAcross", extra=soft_masked_over)
case("imagesAcrossTheGaps", extra=images_across)
case("fillsInTheGaps", extra=fills_in_gaps)
case("imagesRightToLeft", right_to_left=True)
case("imagesOverlapping", overlap=True)

with open("%s/cases.txt" % folder, "w") as out:
    out.write("\n".join(names) + "\n")
