#!/usr/bin/env python3
"""Writes the seed corpus of the GeometricEditRecords fuzz target into
fuzz/corpus/GeometricEditRecords/.

Each seed is the body of a record dictionary whose keys are the decimal tags: the region
selection's older forms (tag 4 codes 6 to 9 and plain box numbers, versions 1 to 8), position
records old (tags 1 to 3) and new, transform records of every operation with huge, negative and
zero factors, scale rules with zero values, page-box scales, and entries of the wrong types.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus", "GeometricEditRecords")

SEEDS = {
    "empty": b"",
    "region-old-rect": b"/1 [0 0 100 100] /2 true /3 false /4 6",
    "region-old-printing": b"/2 false /3 true /4 7 /5 true /100005 [3]",
    "region-old-anchored": b"/4 8 /6 4 /7 4 /8 4 /9 [-5 -5] /10 [0 0 50 50] /100005 [4]",
    "region-art": b"/4 9 /11 false /12 4 /13 true /100005 [8]",
    "region-box": b"/4 3 /12 9 /100005 [6]",
    "position-old": b"/1 5 /2 15 /3 -5",
    "position-new": b"/10 true /11 8 /12 false /13 [1e30 -1e30] /14 [0 0] /15 2 /16 false "
                    b"/17 true /100005 [3]",
    "transform-fit": b"/1 8 /2 [0 0 0 0] /5 9 /6 0 /7 0 /8 2 /100005 [7] /17 true",
    "transform-scale": b"/1 9 /6 0 /7 -1e300 /5 4 /9 1e308 /10 -1e308 /100005 [3]",
    "transform-rotate": b"/1 12 /6 45 /5 0 /8 5",
    "transform-move-old": b"/1 7 /2 [15 -5 0 0]",
    "transform-unknown": b"/1 99 /14 false /15 false /100005 [5]",
    "scale-rules": b"/0 3 /1 5 /2 0 /3 0 /4 0 /5 -2 /6 9 /7 0 /8 11",
    "page-box": b"/1 3 /2 7 /3 0.001 /4 1000 /5 false",
    "in-out": b"/1 5 /2 true /3 true /100005 [2]",
    "in-out-huge-box": b"/1 2147483647 /2 true /3 false /100005 [2]",
    "wrong-types": b"/1 (text) /2 /Name /3 [1 2] /4 << /A 1 >> /6 true /10 null "
                   b"/100005 (x)",
    "versions-newer": b"/100005 [9 10 11] /4 9 /1 3",
}

os.makedirs(OUT, exist_ok=True)
for name, body in SEEDS.items():
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(body)
