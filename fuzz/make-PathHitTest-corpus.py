#!/usr/bin/env python3
"""Writes the seed corpus of the PathHitTest fuzz target into fuzz/corpus/PathHitTest/.

Each seed of the PathSegments target behind a header: line width, cap, join, miter limit, the
dash count and entries, the phase, a quadrilateral, a matrix and the paint byte (bit 0 stroke,
the rest the fill rule), all doubles little-endian. A few headers carry NaN and huge values.
"""
import math
import os
import struct

here = os.path.dirname(os.path.abspath(__file__))
source = os.path.join(here, "corpus", "PathSegments")
target = os.path.join(here, "corpus", "PathHitTest")
os.makedirs(target, exist_ok=True)


def header(width, cap, join, limit, dashes, phase, quad, matrix, paint):
    out = struct.pack("<dBBd", width, cap, join, limit)
    out += struct.pack("<B", len(dashes)) + struct.pack("<%dd" % len(dashes), *dashes)
    out += struct.pack("<d", phase) + struct.pack("<8d", *quad) + struct.pack("<6d", *matrix)
    return out + struct.pack("<B", paint)


QUAD = (1, 1, 6, 1, 6, 6, 1, 6)
HEADERS = {
    "filled": header(1, 0, 0, 10, [], 0, QUAD, (1, 0, 0, 1, 0, 0), 2),
    "stroked-round": header(3, 1, 1, 10, [], 0, QUAD, (1, 0, 0, 1, 0, 0), 1),
    "dashed-miter": header(2, 2, 0, 4, [2, 1, 0, 0], 0.5, QUAD, (0, 1, -1, 0, 3, 3), 5),
    "nan-width": header(math.nan, 1, 1, math.nan, [math.nan], math.nan, QUAD, (1, 0, 0, 1, 0, 0), 1),
    "huge": header(1e300, 0, 0, 1e300, [1e-300, 1e300], 1e300, (-1e300, -1e300, 1e300, -1e300,
                   1e300, 1e300, -1e300, 1e300), (1e300, 0, 0, 1e-300, 0, 0), 3),
}
for seed in sorted(os.listdir(source)):
    with open(os.path.join(source, seed), "rb") as f:
        segments = f.read()
    for name, head in HEADERS.items():
        with open(os.path.join(target, "%s-%s" % (seed, name)), "wb") as f:
            f.write(head + segments)
