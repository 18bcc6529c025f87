#!/usr/bin/env python3
"""Writes the seed corpus of the GeometryFacade fuzz target into fuzz/corpus/GeometryFacade/:
a matrix of six doubles followed by one packed segment buffer."""
import os
import struct


def rec(opcode, *values):
    return bytes([opcode]) + struct.pack("<%dd" % len(values), *values)


def matrix(*values):
    return struct.pack("<6d", *values)


IDENTITY = matrix(1, 0, 0, 1, 0, 0)
NAN = float("nan")
INF = float("inf")
SEEDS = {
    "triangle": IDENTITY + rec(1, 0, 0) + rec(3, 10, 0) + rec(3, 10, 5) + rec(7),
    "rectangle-scaled": matrix(20, 0, 0, 20, 0, 0) + rec(2, 10, 20, 30, 40),
    "curves-far-away": matrix(1, 0, 0, 1, 5, 5) + rec(1, 1e6, 1e6) + rec(4, 1e6, 2e6, 3e6, 1e6,
                                                                      2e6, 0) + rec(5, 1, 1, 2, 2)
    + rec(6, 3, 3, 4, 4),
    "nan-and-infinity": IDENTITY + rec(1, NAN, 0) + rec(3, INF, -INF) + rec(4, NAN, NAN, 1, 1, 2, 2),
    "degenerate-matrix": matrix(0, 0, 0, 0, 0, 0) + rec(1, 1, 1) + rec(3, 2, 2),
    "nan-matrix": matrix(NAN, 0, 0, INF, 0, 0) + rec(2, 0, 0, 1, 1),
    "cut-record": IDENTITY + rec(1, 0, 0) + rec(4, 1, 1, 2, 2, 3, 3)[:30],
    "stray-bytes": IDENTITY + rec(3, 5, 5) + b"\x09\x00" + rec(1, 1, 1) + rec(7) + rec(3, 9, 9),
    "no-matrix": rec(1, 0, 0),
}

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "GeometryFacade")
os.makedirs(here, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(here, name), "wb") as f:
        f.write(data)
