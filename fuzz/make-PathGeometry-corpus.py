#!/usr/bin/env python3
"""Writes the seed corpus of the PathGeometry fuzz target into fuzz/corpus/PathGeometry/.

Each seed of the PathSegments target, behind a matrix of six little-endian doubles: the
identity, a rotation with a shift, and a mirroring that scales.
"""
import math
import os
import struct

here = os.path.dirname(os.path.abspath(__file__))
source = os.path.join(here, "corpus", "PathSegments")
target = os.path.join(here, "corpus", "PathGeometry")
os.makedirs(target, exist_ok=True)
r = math.radians(30)
MATRICES = {
    "identity": (1, 0, 0, 1, 0, 0),
    "rotated": (math.cos(r), math.sin(r), -math.sin(r), math.cos(r), 5, -3),
    "mirrored": (-2, 0, 0, 0.5, 1, 2),
}
for seed in sorted(os.listdir(source)):
    with open(os.path.join(source, seed), "rb") as f:
        segments = f.read()
    for name, m in MATRICES.items():
        with open(os.path.join(target, "%s-%s" % (seed, name)), "wb") as f:
            f.write(struct.pack("<6d", *m) + segments)
