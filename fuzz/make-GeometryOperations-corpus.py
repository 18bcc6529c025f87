#!/usr/bin/env python3
"""Writes the seed corpus of the GeometryOperations fuzz target into
fuzz/corpus/GeometryOperations/: flags, cap, join and dash count bytes, fourteen doubles (width,
miter limit, offset distance, dash phase, four dashes, matrix), then two packed segment buffers
split at the middle of the rest."""
import os
import struct


def rec(opcode, *values):
    return bytes([opcode]) + struct.pack("<%dd" % len(values), *values)


def head(flags, cap, join, count, width, miter, distance, phase, dashes, m):
    dashes = list(dashes) + [0] * (4 - len(dashes))
    return bytes([flags, cap, join, count]) + struct.pack(
        "<14d", width, miter, distance, phase, *dashes, *m)


I = (1, 0, 0, 1, 0, 0)
NAN = float("nan")
INF = float("inf")
SQUARE = rec(2, 0, 0, 10, 10)
SHIFTED = rec(2, 5, 5, 10, 10)
CURVE = rec(1, 0, 0) + rec(4, 0, 10, 10, 10, 10, 0) + rec(7)
SEEDS = {
    "squares-filled-stroked": head(2 | 8, 0, 0, 0, 2, 10, 1, 0, [], I) + SQUARE + SHIFTED,
    "dashed-curve": head(1 | 2 | 4, 1, 1, 3, 0.5, 4, -0.5, 1, [2, 0.005, 1], I) + CURVE + CURVE,
    "singular-matrix": head(2 | 8, 2, 2, 2, 1, 10, 2, 0, [1, 1], (0, 0, 0, 0, 3, 4)) + SQUARE
    + SQUARE,
    "nan-width": head(2, 0, 0, 0, NAN, INF, NAN, 0, [], I) + SQUARE + SHIFTED,
    "huge-scale": head(3 | 4, 0, 3, 1, 1e6, 1, 1e9, 0, [0], (1e8, 0, 0, 1e-8, 0, 0)) + CURVE
    + SQUARE,
    "hairline": head(2, 0, 0, 0, 0, 10, -0.01, 0, [], I) + SQUARE + CURVE,
}

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "GeometryOperations")
os.makedirs(here, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(here, name), "wb") as f:
        f.write(data)
