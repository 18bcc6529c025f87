#!/usr/bin/env python3
"""Writes the seed corpus of the CoverageOperations fuzz target into
fuzz/corpus/CoverageOperations/."""
import os
import struct


def small(v):
    """A whole number from -128 to 126 in steps of 2."""
    return bytes([int(v) // 2 + 64])


def raw(v):
    return b"\xe0" + struct.pack(">d", v)


def head(flags, band=(64, 64, 40, 40), matrix=(1, 0, 0, 1, 0, 0), width=4, cap=0, join=0,
         miter=10, dashes=(), phase=0):
    out = bytes([flags]) + bytes(band)
    out += b"".join(small(v) for v in matrix)
    out += small(width) + bytes([cap, join]) + small(miter)
    out += bytes([len(dashes)]) + b"".join(small(v) for v in dashes) + small(phase)
    return out


def move(x, y):
    return b"\x00" + small(x) + small(y)


def line(x, y):
    return b"\x03" + small(x) + small(y)


def curve(*v):
    return b"\x05" + b"".join(small(c) for c in v)


def rect(x, y, w, h):
    return b"\x02" + small(x) + small(y) + small(w) + small(h)


CLOSE = b"\x06"

SEEDS = {
    "triangle-aa": head(1) + move(2, 2) + line(30, 4) + line(12, 30) + CLOSE,
    "square-binary-evenodd": head(0x80) + rect(2, 2, 20, 20) + rect(6, 6, 8, 8),
    "dashed-round": head(1 | 4, cap=1, join=1, dashes=(0, 4)) + move(2, 10) + line(36, 10),
    "curve-mapped": head(1 | 2 | 8, matrix=(2, 0, 0, 2, 0, 0)) + move(0, 0)
    + curve(0, 10, 10, 10, 10, 0) + CLOSE,
    "dot": head(1 | 4, cap=1, width=10) + move(10, 10) + line(10, 10),
    "square-cap-miter": head(1 | 16, cap=2, join=0, miter=2) + move(4, 4) + line(30, 6)
    + line(6, 30),
    "nan-matrix": bytes([1]) + bytes([64, 64, 30, 30]) + raw(float("nan")) + small(0) + small(0)
    + small(1) + small(0) + small(0) + small(2) + bytes([0, 0]) + small(10) + b"\x00" + small(0)
    + move(0, 0) + line(10, 10),
    "huge-width": head(1, width=0, join=1) + move(0, 0) + line(20, 20),
}

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "CoverageOperations")
os.makedirs(here, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(here, name), "wb") as f:
        f.write(data)
