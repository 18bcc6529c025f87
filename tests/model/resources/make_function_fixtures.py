#!/usr/bin/env python3
"""Writes PDF function fixtures with pikepdf into a folder (argument 1): functions.pdf, whose
catalog holds the functions under /QzvFunctions by case name, and cases.txt, one evaluation per
line as name|mode|inputs|expected. The expected values are computed here from the published
formulas of the function types (or written down by hand for the calculator programs); an
expected value of the form !id names the exception the evaluation raises instead."""
import math
import struct
import sys
import zlib

import pikepdf
from pikepdf import Array, Dictionary, Name

OUT = sys.argv[1]
pdf = pikepdf.new()
functions = Dictionary()
cases = []


def add(name, obj):
    functions[Name("/" + name)] = pdf.make_indirect(obj)


def case(name, inputs, expected, mode="eval"):
    if isinstance(expected, str):
        text = expected
    else:
        text = " ".join(repr(float(v)) for v in expected)
    cases.append("%s|%s|%s|%s" % (name, mode, " ".join(repr(float(v)) for v in inputs), text))


def stream(data, compress=False, **keys):
    if compress:
        s = pikepdf.Stream(pdf, zlib.compress(data))
        s.Filter = Name.FlateDecode
    else:
        s = pikepdf.Stream(pdf, data)
    for key, value in keys.items():
        s[Name("/" + key)] = value
    return s


def clip(v, lo, hi):
    return max(lo, min(hi, v))


def interpolate(x, x0, x1, y0, y1):
    return y0 + (x - x0) * (y1 - y0) / (x1 - x0)


def pack(samples, bits):
    """Samples packed most significant bit first, the last byte padded with zero bits."""
    acc = 0
    count = 0
    for s in samples:
        acc = (acc << bits) | s
        count += bits
    pad = (-count) % 8
    acc <<= pad
    return acc.to_bytes((count + pad) // 8, "big") if count else b""


def sampled(domain, rng, size, bits, samples, decode=None, encode=None, x=None):
    """The value of a sampled function of order 1 at the inputs x, by the published formulas:
    inputs clipped to the domain and encoded, multilinear interpolation of the samples, then
    decoding from 0 .. 2^bits - 1 and clipping to the range."""
    m = len(size)
    n = len(rng) // 2
    enc = encode or [v for s in size for v in (0, s - 1)]
    dec = decode or rng
    e = []
    for j in range(m):
        xj = clip(x[j], domain[2 * j], domain[2 * j + 1])
        ej = interpolate(xj, domain[2 * j], domain[2 * j + 1], enc[2 * j], enc[2 * j + 1])
        e.append(clip(ej, 0, size[j] - 1))

    def sample(index, out):
        flat = 0
        for j in reversed(range(m)):
            flat = flat * size[j] + index[j]
        k = flat * n + out
        return samples[k] if k < len(samples) else 0

    out = []
    top = 2 ** bits - 1 if bits < 32 else 4294967295
    for o in range(n):
        total = 0.0
        for corner in range(2 ** m):
            weight = 1.0
            index = []
            for j in range(m):
                low = min(int(math.floor(e[j])), max(size[j] - 2, 0))
                frac = e[j] - low
                if corner >> j & 1:
                    index.append(min(low + 1, size[j] - 1))
                    weight *= frac
                else:
                    index.append(low)
                    weight *= 1 - frac
            total += weight * sample(index, o)
        value = interpolate(total, 0, top, dec[2 * o], dec[2 * o + 1])
        out.append(clip(value, rng[2 * o], rng[2 * o + 1]))
    return out


def sampled_case(name, domain, rng, size, bits, samples, inputs, decode=None, encode=None,
                 size_value=None, order=None, data=None, expect_size=None):
    keys = dict(FunctionType=0, Domain=Array(domain), Range=Array(rng),
                Size=size_value if size_value is not None else Array(size),
                BitsPerSample=bits)
    if decode:
        keys["Decode"] = Array(decode)
    if encode:
        keys["Encode"] = Array(encode)
    if order:
        keys["Order"] = order
    add(name, stream(data if data is not None else pack(samples, bits), compress=True, **keys))
    # Short data: the missing samples are zero.
    present = samples
    if data is not None:
        count = len(data) * 8 // bits
        present = samples[:count] + [0] * (len(samples) - count)
    for x in inputs:
        case(name, x, sampled(domain, rng, expect_size or size, bits, present, decode, encode,
                              x))


# Sampled functions.
sampled_case("S8", [0, 1], [0, 1], [5], 8, [0, 64, 128, 192, 255],
             [[0], [0.1], [0.5], [0.9], [1], [-3], [7]], size_value=5)
sampled_case("S12", [0, 1], [0, 1, 0, 10], [3], 12, [0, 4095, 2048, 1000, 4095, 0],
             [[0], [0.25], [0.5], [0.8], [1]], decode=[0, 1, 10, 0])
sampled_case("S32", [0, 1], [0, 2], [2], 32, [0, 4294967295], [[0], [0.5], [1]],
             decode=[0, 2])
sampled_case("S1", [0, 7], [0, 1], [8], 1, [1, 0, 1, 1, 0, 0, 1, 0],
             [[0], [2], [2.5], [6.25], [7]])
sampled_case("SShort", [0, 1], [0, 1], [4], 8, [200, 100, 50, 250], [[0], [0.4], [1]],
             decode=[0.2, 0.8], data=bytes([200, 100]))
sampled_case("SNoDecode", [0, 1], [0, 2], [3], 8, [0, 255, 51], [[0], [0.5], [0.75]])
sampled_case("SEncode", [0, 1], [0, 1], [4], 8, [0, 85, 170, 255], [[0], [0.5], [1]],
             encode=[3, 0])
sampled_case("S2x3", [0, 1, 0, 1], [0, 1, 0, 1, 0, 1], [2, 2], 8,
             [0, 255, 0, 255, 0, 255, 128, 128, 0, 255, 255, 255],
             [[0, 0], [0.5, 0.5], [0.25, 0.75], [1, 1]], order=3)
# Grid points: truncated coordinates, decoded, clamped, no interpolation.
case("S12", [1.7], [2048 / 4095.0, 10 - 10 * 1000 / 4095.0], mode="grid")
case("S32", [1], [2.0], mode="grid")
# Hostile or damaged sampled functions.
add("SZeroSize", stream(b"\0", FunctionType=0, Domain=Array([0, 1]), Range=Array([0, 1]),
                        Size=Array([0]), BitsPerSample=8))
add("SNoBits", stream(b"\0", FunctionType=0, Domain=Array([0, 1]), Range=Array([0, 1]),
                      Size=Array([1])))
add("SBits33", stream(b"\0", FunctionType=0, Domain=Array([0, 1]), Range=Array([0, 1]),
                      Size=Array([1]), BitsPerSample=33))
add("SHuge", stream(b"\0", FunctionType=0, Domain=Array([0, 1, 0, 1]), Range=Array([0, 1]),
                    Size=Array([100000, 100000]), BitsPerSample=8))
add("SBadDecode", stream(b"\0", FunctionType=0, Domain=Array([0, 1]), Range=Array([0, 1]),
                         Size=Array([1]), BitsPerSample=8, Decode=Name.Foo))
add("SNoDomain", stream(b"\0", FunctionType=0, Range=Array([0, 1]), Size=Array([1]),
                        BitsPerSample=8))
for name, error in (("SZeroSize", "!1122001"), ("SNoBits", "!wrong"), ("SBits33", "!1122001"),
                    ("SHuge", "!1122001"), ("SBadDecode", "!wrong"), ("SNoDomain", "!wrong")):
    case(name, [0.5] * (2 if name == "SHuge" else 1), error)


# Exponential functions: y = C0 + x^N (C1 - C0), x clipped to the domain, y to the range.
def exponential(c0, c1, n, domain, rng, x):
    x = clip(x, domain[0], domain[1])
    out = []
    for j in range(len(c1)):
        y = c0[j] + x ** n * (c1[j] - c0[j])
        if rng and 2 * j + 1 < len(rng):
            y = clip(y, rng[2 * j], rng[2 * j + 1])
        out.append(y)
    return out


def exponential_case(name, inputs, c0=None, c1=None, n=1, domain=(0, 1), rng=None):
    keys = dict(FunctionType=2, Domain=Array(list(domain)), N=n)
    if c0 is not None:
        keys["C0"] = Array(c0)
    if c1 is not None:
        keys["C1"] = Array(c1)
    if rng:
        keys["Range"] = Array(rng)
    add(name, Dictionary(**keys))
    for x in inputs:
        case(name, [x], exponential(c0 or [0.0], c1 or [1.0], n, domain, rng, x))


exponential_case("E2Defaults", [0, 0.5, 0.8, 1], n=2)
exponential_case("E2Three", [0.25, 2, -1], c0=[1, 0, 0], c1=[0, 1, 0])
exponential_case("E2Range", [0.1, 0.5, 0.9], c0=[0, 1], c1=[1, 0], n=0.5, rng=[0.2, 0.7, 0, 1])
exponential_case("E2Domain", [1, 3, 5], c0=[10], c1=[20], n=3, domain=(2, 4))
case("E2Three", [0.1, 0.2], [])  # two inputs: no outputs
add("E2NoN", Dictionary(FunctionType=2, Domain=Array([0, 1])))
case("E2NoN", [0.5], "!wrong")


# Stitching functions of exponential ones.
def stitching(bounds, encode, subs, domain, rng, x):
    """The published stitching rule, with subs as (c0, c1, n) of exponential subfunctions."""
    x = clip(x, domain[0], domain[1])
    b = [domain[0]] + bounds + [domain[1]]
    k = len(subs)
    if bounds and x == domain[0] and domain[0] == bounds[0]:
        i = 0
        e = encode[0]
    else:
        i = 0
        while i + 1 < k and b[i + 1] <= x:
            i += 1
        if x == domain[1] and bounds and bounds[-1] == domain[1]:
            e = encode[2 * i]
        else:
            e = interpolate(x, b[i], b[i + 1], encode[2 * i], encode[2 * i + 1])
    c0, c1, n = subs[i]
    out = exponential(c0, c1, n, (0, 1), None, e)
    if rng:
        out = [clip(v, rng[2 * j], rng[2 * j + 1]) if 2 * j + 1 < len(rng) else v
               for j, v in enumerate(out)]
    return out


def stitching_case(name, bounds, encode, subs, inputs, domain=(0, 1), rng=None):
    keys = dict(FunctionType=3, Domain=Array(list(domain)), Bounds=Array(bounds),
                Encode=Array(encode),
                Functions=Array([pdf.make_indirect(Dictionary(
                    FunctionType=2, Domain=Array([0, 1]), C0=Array(c0), C1=Array(c1), N=n))
                    for c0, c1, n in subs]))
    if rng:
        keys["Range"] = Array(rng)
    add(name, Dictionary(**keys))
    for x in inputs:
        case(name, [x], stitching(bounds, encode, subs, domain, rng, x))


RAMP = ([0.0], [1.0], 1)
DOWN = ([1.0], [0.0], 1)
SQUARE = ([0.0], [1.0], 2)
stitching_case("T3Half", [0.5], [0, 1, 0, 1], [RAMP, SQUARE], [0, 0.25, 0.5, 0.75, 1])
stitching_case("T3ClosedFirst", [0], [0.2, 1, 0.3, 1], [RAMP, DOWN], [0, 0.5, 1])
stitching_case("T3ClosedLast", [1], [0.4, 1, 0.6, 0.9], [RAMP, DOWN], [0.5, 1])
stitching_case("T3Three", [0.3, 0.6], [0, 1, 1, 0, 0, 1], [RAMP, DOWN, SQUARE],
               [-1, 0.1, 0.3, 0.45, 0.6, 0.9, 2], rng=[0.1, 0.9])
stitching_case("T3Domain", [2], [0, 1, 0, 1], [RAMP, DOWN], [0, 1, 2, 3, 4], domain=(0, 4))
add("T3Default", Dictionary(FunctionType=3, Domain=Array([0, 1]), Bounds=Array([]),
                            Encode=Array([0, 1]), Functions=Array([Name.Default])))
case("T3Default", [0.5], "!1122001")
add("T3NoBounds", Dictionary(FunctionType=3, Domain=Array([0, 1]), Encode=Array([0, 1]),
                             Functions=Array([Name.Identity])))
case("T3NoBounds", [0.5], "!wrong")
# A stitching function that holds itself.
selfish = pdf.make_indirect(Dictionary(FunctionType=3, Domain=Array([0, 1]), Bounds=Array([]),
                                       Encode=Array([0, 1])))
selfish.Functions = Array([selfish])
functions[Name("/T3Self")] = selfish
case("T3Self", [0.5], "!1122001")

# Calculator programs, with the expected values written down by hand.
CALC = [
    ("C4Double", b"{ 2 mul }", [0, 1], [0, 1], [([0.3], [0.6]), ([0.7], [1.0])]),
    ("C4Step", b"{ dup 0.5 gt { pop 1 } { pop 0 } ifelse }", [0, 1], [0, 1],
     [([0.2], [0.0]), ([0.5], [0.0]), ([0.51], [1.0])]),
    ("C4NoResult", b"{ 0.5 ge { 1 } if }", [0, 1], [0, 1], [([0.2], "!1122000"),
                                                          ([0.7], [1.0])]),
    ("C4Comment", b"{ pop 1%comment\n2 add }", [0, 1], [0, 10], [([0.5], [3.0])]),
    ("C4Topmost", b"{ pop 1 2 3 }", [0, 1], [0, 10, 0, 10], [([0], [2.0, 3.0])]),
    ("C4Cmyk", b"{ 1 exch sub dup 0.5 mul exch 0.25 mul 0 exch 0 }", [0, 1],
     [0, 1, 0, 1, 0, 1, 0, 1], [([0.2], [0.4, 0.0, 0.2, 0.0])]),
    ("C4TwoIn", b"{ add 2 div }", [0, 1, 0, 1], [0, 1], [([0.2, 0.6], [0.4]),
                                                         ([0.3], "!1122000")]),
    ("C4Syntax", b"1 2 add", [0, 1], [0, 1], [([0], "!1122000")]),
    ("C4Unknown", b"{ frobnicate }", [0, 1], [0, 1], [([0], "!1122000")]),
    ("C4StrayIf", b"{ true if }", [0, 1], [0, 1], [([0], "!1122000")]),
    ("C4Open", b"{ 1 2 add", [0, 1], [0, 1], [([0], "!1122000")]),
]
for name, program, domain, rng, evaluations in CALC:
    add(name, stream(program, compress=True, FunctionType=4, Domain=Array(domain),
                     Range=Array(rng)))
    for x, expected in evaluations:
        case(name, x, expected)

# The factory's refusals.
add("FType1", Dictionary(FunctionType=1, Domain=Array([0, 1])))
add("FType5", Dictionary(FunctionType=5, Domain=Array([0, 1])))
add("FNoType", Dictionary(Domain=Array([0, 1])))

pdf.Root.QzvFunctions = functions

# Halftones.
cyan = pdf.make_indirect(Dictionary(Type=Name.Halftone, HalftoneType=1, Frequency=80,
                                    Angle=15, SpotFunction=Name.Round))
halftones = Dictionary(
    Type1=pdf.make_indirect(Dictionary(Type=Name.Halftone, HalftoneType=1, Frequency=60,
                                       Angle=45, SpotFunction=Name.Round)),
    Type5=pdf.make_indirect(Dictionary(
        Type=Name.Halftone, HalftoneType=5, HalftoneName=pikepdf.String("Press"), Cyan=cyan,
        Magenta=Dictionary(HalftoneType=1, Frequency=80, Angle=75, SpotFunction=Name.Round),
        Default=Dictionary(HalftoneType=1, Frequency=60, Angle=45, SpotFunction=Name.Round))),
    Type6=stream(bytes(range(16)), Type=Name.Halftone, HalftoneType=6, Width=4, Height=4,
                 HalftoneName=Name.NotAString,
                 TransferFunction=pdf.make_indirect(Dictionary(
                     FunctionType=2, Domain=Array([0, 1]), N=2))),
    Identity=Dictionary(HalftoneType=1, Frequency=60, Angle=0, SpotFunction=Name.Round,
                        TransferFunction=Name.Identity),
    BadTransfer=Dictionary(HalftoneType=1, Frequency=60, Angle=0, SpotFunction=Name.Round,
                           TransferFunction=Name.Foo),
    NumberTransfer=Dictionary(HalftoneType=1, Frequency=60, Angle=0, SpotFunction=Name.Round,
                              TransferFunction=3),
    DefaultTransfer=Dictionary(HalftoneType=1, Frequency=60, Angle=0, SpotFunction=Name.Round,
                               TransferFunction=Name.Default),
    NoType=Dictionary(Frequency=60),
)
selfref = pdf.make_indirect(Dictionary(Type=Name.Halftone, HalftoneType=5))
selfref.Default = selfref
halftones.SelfRef = selfref
pdf.Root.QzvHalftones = pdf.make_indirect(halftones)

pdf.save(OUT + "/functions.pdf")
with open(OUT + "/cases.txt", "w") as out:
    out.write("\n".join(cases) + "\n")
