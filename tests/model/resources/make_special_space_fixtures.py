#!/usr/bin/env python3
"""Writes the Separation and DeviceN fixtures of the special-space tests into a folder
(argument 1) with pikepdf, a writer other than ours:

specials.pdf   the catalog's /QzvSpaces dictionary names every colour-space array (each
               indirect): four, five and six elements, NChannel spaces with their process
               spaces, colorant definitions and mixing hints, and tint transforms of the
               four function types.
resolved.txt   key|tints|components|alternate family: the colours the tint transforms give,
               computed here from the published formula of each function type.
"""
import math
import os
import sys
import zlib

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]

# The tints each resolved space is evaluated at; none falls on a stitching bound.
TINTS = [0.0, 0.2, 0.37, 0.55, 0.8, 1.0]


def names(*values):
    return Array([Name("/" + v) for v in values])


def type2(c0, c1, n):
    return Dictionary(FunctionType=2, Domain=[0, 1], C0=c0, C1=c1, N=n)


def eval_type2(c0, c1, n, x):
    return [a + (x ** n) * (b - a) for a, b in zip(c0, c1)]


def icc_stream(pdf, n):
    # The profile bytes are never parsed by these tests; "N" decides the component count.
    stream = pikepdf.Stream(pdf, b"not a profile")
    stream.N = n
    return stream


def main():
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(100, 100))
    spaces = Dictionary()
    resolved = []

    def add(key, obj):
        spaces[Name("/" + key)] = pdf.make_indirect(obj)
        return spaces[Name("/" + key)]

    # Tint type 2 into DeviceCMYK.
    c0, c1, n = [0, 0, 0, 0], [0.1, 0.9, 0.3, 0.05], 2
    sep2 = add("SepType2", Array([Name.Separation, Name("/Spot Orange"), Name.DeviceCMYK,
                                  type2(c0, c1, n)]))
    for x in TINTS:
        resolved.append(("SepType2", [x], eval_type2(c0, c1, n, x), "DeviceCMYK"))

    # Tint type 0: three RGB samples, linear interpolation over Encode [0 2], Decode = Range.
    samples = [(255, 0, 0), (0, 255, 0), (0, 51, 255)]
    sampled = pikepdf.Stream(pdf, bytes(v for s in samples for v in s))
    sampled.FunctionType = 0
    sampled.Domain = [0, 1]
    sampled.Range = [0, 1, 0, 1, 0, 1]
    sampled.Size = [3]
    sampled.BitsPerSample = 8
    add("SepType0", Array([Name.Separation, Name.Spot0, Name.DeviceRGB, sampled]))
    for x in TINTS:
        e = x * 2
        i = min(int(math.floor(e)), 1)
        f = e - i
        out = [(samples[i][j] + f * (samples[i + 1][j] - samples[i][j])) / 255 for j in range(3)]
        resolved.append(("SepType0", [x], out, "DeviceRGB"))

    # Tint type 3: two type 2 pieces into DeviceGray, bound 0.4, encodes [0 1] each.
    pieces = [([0], [1], 1), ([1], [0.5], 1)]
    add("SepType3", Array([Name.Separation, Name.Spot3, Name.DeviceGray, Dictionary(
        FunctionType=3, Domain=[0, 1], Functions=[type2(*p) for p in pieces], Bounds=[0.4],
        Encode=[0, 1, 0, 1])]))
    for x in TINTS:
        if x < 0.4:
            out = eval_type2(*pieces[0], x / 0.4)
        else:
            out = eval_type2(*pieces[1], (x - 0.4) / 0.6)
        resolved.append(("SepType3", [x], out, "DeviceGray"))

    # Tint type 4: (a, b) -> (a, b, a*b, 0) in DeviceCMYK.
    calc = pikepdf.Stream(pdf, b"{ 2 copy mul 0 }")
    calc.FunctionType = 4
    calc.Domain = [0, 1, 0, 1]
    calc.Range = [0, 1, 0, 1, 0, 1, 0, 1]
    add("DNType4", Array([Name.DeviceN, names("A", "B"), Name.DeviceCMYK, calc]))
    for a, b in [(0, 0), (0.25, 0.5), (0.6, 0.9), (1, 1)]:
        resolved.append(("DNType4", [a, b], [a, b, a * b, 0], "DeviceCMYK"))

    # A one-colorant DeviceN over the type 2 Separation: tint -> alternate -> further.
    add("DNOverSep", Array([Name.DeviceN, names("X"), sep2, type2([0], [1], 1)]))
    for x in TINTS:
        resolved.append(("DNOverSep", [x], eval_type2(c0, c1, n, x), "DeviceCMYK"))

    # Attributes: five elements count, six do not.
    colorants = Dictionary(A=Array([Name.Separation, Name.A, Name.DeviceCMYK,
                                    type2([0, 0, 0, 0], [1, 0, 0, 0], 1)]))
    attributes = Dictionary(Subtype=Name.NChannel, Colorants=colorants,
                            Process=Dictionary(ColorSpace=Name.DeviceCMYK,
                                               Components=names("Cyan", "Magenta", "None",
                                                                "Black")))
    add("Six", Array([Name.DeviceN, names("A", "B"), Name.DeviceCMYK, calc, attributes,
                      Name.Extra]))
    add("Five", Array([Name.DeviceN, names("A", "B"), Name.DeviceCMYK, calc, attributes]))

    # The process spaces of the NChannel conversions: C M Y K and a spot colorant.
    def nchannel(key, process_space, with_process=True):
        sep = lambda name, c1: pdf.make_indirect(Array([
            Name.Separation, Name("/" + name), Name.DeviceCMYK, type2([0, 0, 0, 0], c1, 1)]))
        colorant_defs = Dictionary()
        for name, c1 in [("C", [1, 0, 0, 0]), ("M", [0, 1, 0, 0]), ("Y", [0, 0, 1, 0]),
                         ("K", [0, 0, 0, 1]), ("Spot", [0.2, 0.4, 0, 0])]:
            colorant_defs[Name("/" + name)] = sep(name, c1)
        attrs = Dictionary(
            Subtype=Name.NChannel, Colorants=colorant_defs,
            MixingHints=Dictionary(PrintingOrder=names("Y", "M", "C", "K", "Spot"),
                                   Solidities=Dictionary(Spot=0.5, K=1),
                                   DotGain=Dictionary(C=type2([0], [1], 1))))
        if with_process:
            attrs.Process = Dictionary(ColorSpace=process_space,
                                       Components=names("C", "M", "Y", "K"))
        five = pikepdf.Stream(pdf, b"{ pop }")
        five.FunctionType = 4
        five.Domain = [0, 1] * 5
        five.Range = [0, 1] * 4
        add(key, Array([Name.DeviceN, names("C", "M", "Y", "K", "Spot"), Name.DeviceCMYK, five,
                        attrs]))

    nchannel("NChCMYK", Name.DeviceCMYK)
    nchannel("NChRGB", Name.DeviceRGB)
    nchannel("NChICC3", Array([Name.ICCBased, icc_stream(pdf, 3)]))
    nchannel("NChICC4", Array([Name.ICCBased, icc_stream(pdf, 4)]))
    nchannel("NChNoProcess", None, with_process=False)
    add("Plain", Array([Name.DeviceN, names("A", "B"), Name.DeviceCMYK, calc]))

    pdf.Root.QzvSpaces = spaces
    pdf.save(os.path.join(OUT, "specials.pdf"))
    with open(os.path.join(OUT, "resolved.txt"), "w") as f:
        for key, tints, out, family in resolved:
            f.write("%s|%s|%s|%s\n" % (key, " ".join("%.17g" % t for t in tints),
                                       " ".join("%.17g" % v for v in out), family))


if __name__ == "__main__":
    main()
