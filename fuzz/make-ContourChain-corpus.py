#!/usr/bin/env python3
"""Writes the seed corpus of the ContourChain fuzz target into fuzz/corpus/ContourChain/."""
import os
import struct

INF = float("inf")
NAN = float("nan")


def box(x0, w, y0, h):
    return struct.pack("<hHhH", x0, w, y0, h)


def op(code, fmt="", *values):
    return bytes([code]) + struct.pack("<" + fmt, *values)


def contour(*points):
    return b"".join(struct.pack("<hh", x, y) for x, y in points)


CALLS = box(0, 10, 0, 10) + b"\x04"
SEEDS = {
    "square-through-box": CALLS + op(0, "dd", 5, 5) + op(1, "dd", 5, 20) + op(1, "dd", 20, 20)
    + op(1, "dd", 20, 5) + op(4),
    "curves-and-tags": CALLS + op(6, "B", 1) + op(0, "dd", -5, 5) + op(7, "iB", 7, 1)
    + op(2, "dddddd", 0, 20, 10, 20, 15, 5) + op(3, "dd", 1, 0) + op(5) + op(11),
    "nan-and-infinities": CALLS + op(0, "dd", NAN, INF) + op(1, "dd", -INF, 1e300)
    + op(2, "dddddd", NAN, NAN, INF, -INF, 3e9, -3e9) + op(4),
    "integer-forms": CALLS + op(8, "ii", -2**31, 2**31 - 1) + op(9, "ii", 5, 5)
    + op(10, "hh", 1, -1) + op(4),
    "empty-box": box(5, 0, 5, 0) + b"\x04" + op(0, "dd", 5, 5) + op(1, "dd", 6, 6) + op(4),
    "no-corner-list": box(0, 10, 0, 10) + b"\x00" + op(0, "dd", -5, -5) + op(1, "dd", 15, -5)
    + op(1, "dd", 15, 15) + op(1, "dd", -5, 15) + op(4),
    "winding-encircling": b"W" + box(0, 10, 0, 10) + contour((-5, -5), (15, -5), (15, 15), (-5, 15)),
    "winding-upper-half": b"W" + box(0, 10, 0, 10) + contour((-5, 5), (15, 5), (15, 15), (-5, 15)),
    "winding-spiral": b"W" + box(0, 20, 0, 20) + contour((-5, -5), (30, -5), (30, 30), (-10, 30),
                                                      (-10, -10), (40, -10), (40, 40), (10, 40),
                                                      (10, 10)),
}

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "ContourChain")
os.makedirs(here, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(here, name), "wb") as f:
        f.write(data)
