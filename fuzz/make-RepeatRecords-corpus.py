#!/usr/bin/env python3
"""Writes the seed corpus of the RepeatRecords fuzz target into fuzz/corpus/RepeatRecords/:
two directions of repeat settings (type, fixed number, distance type, between type as 32-bit
little-endian integers, the distance as a double, the distribute flag) and the object box and
region as doubles: the table case of a region of 100, an object of 20 and a distance of 10,
huge fixed numbers, odd repeat types, a tiny distance between centres and an unbounded region.
"""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus", "RepeatRecords")
os.makedirs(OUT, exist_ok=True)


def direction(kind, fixed=1, distance_type=0, between=0, distance=10.0, distribute=False):
    return struct.pack("<iiiidB", kind, fixed, distance_type, between, distance,
                       1 if distribute else 0)


def boxes(obj, region):
    return struct.pack("<8d", *obj, *region)


OBJECT = (0, 0, 20, 20)
REGION = (0, 0, 100, 100)
SEEDS = {
    "table": direction(2) + direction(0) + boxes(OBJECT, REGION),
    "table-distributed-maximum": direction(2, 1, 1, 0, 10, True) + direction(2, 1, 1, 0, 10, True)
    + boxes(OBJECT, REGION),
    "fixed-huge": direction(1, 2**31 - 1) + direction(1, 2**20) + boxes(OBJECT, REGION),
    "fixed-negative": direction(1, -5) + direction(0) + boxes(OBJECT, REGION),
    "odd-types": direction(7, 3, 9, -4) + direction(-1) + boxes(OBJECT, REGION),
    "tiny-centres": direction(2, 1, 0, 1, 1e-300) + direction(2, 1, 0, 1, 5e-324)
    + boxes((0, 0, 0, 0), REGION),
    "no-number": direction(2, 1, 0, 0, math.nan) + direction(2, 1, 1, 0, -math.inf, True)
    + boxes(OBJECT, REGION),
    "unbounded": direction(2) + direction(2) + boxes(OBJECT, (-math.inf, 0, math.inf, 1e308)),
}
for name, data in SEEDS.items():
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)
