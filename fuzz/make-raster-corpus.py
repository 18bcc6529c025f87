#!/usr/bin/env python3
"""Writes the seed corpora of the RegionOperations and EdgeTables fuzz targets."""
import os
import random
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(bytes(data))


def rect(x0, y0, x1, y1, subtract=False):
    return [x0, x1, y0, y1, 0 if subtract else 1]


# Regions: a count, then x0 x1 y0 y1 and a subtract flag per rectangle.
write("RegionOperations", "stacked-with-gap", [2] + rect(0, 0, 10, 5) + rect(0, 8, 10, 12) +
      [1] + rect(2, 2, 6, 10))
write("RegionOperations", "touching", [1] + rect(0, 0, 10, 10) + [1] + rect(10, 0, 20, 10))
write("RegionOperations", "frame", [2] + rect(0, 0, 20, 20) + rect(5, 5, 15, 15, True) +
      [1] + rect(3, 3, 17, 17))
write("RegionOperations", "cracks", [3] + rect(0, 0, 10, 1) + rect(11, 0, 20, 1) +
      rect(0, 2, 24, 3) + [2] + rect(0, 1, 4, 2) + rect(6, 1, 24, 2))
rng = random.Random(150)
for i in range(4):
    write("RegionOperations", "random%d" % i, [rng.randrange(256) for _ in range(90)])


def line(kind, x0, y0, x1, y1):
    return [kind] + list(struct.pack(">iii", x0, y0, x1)) + list(struct.pack(">i", y1))


def grid_x(px):
    # the near-grid form: byte * 512 - 32768 + byte, in units
    v = px + 32768
    return [v // 512, v % 512] if v % 512 < 256 else [v // 512, 255]


# Edges: a mode byte, then lines of kind, x0 y0 x1 [y1] (x in full 32 bits when the kind asks).
square = [0]
for (a, b) in [((0, 0), (40960, 0)), ((40960, 0), (40960, 40960)), ((40960, 40960), (0, 40960)),
               ((0, 40960), (0, 0))]:
    square += line(3, a[0], a[1], b[0], b[1])
write("EdgeTables", "square", square)
write("EdgeTables", "extremes", [1] + line(3, -2**31, 0, 2**31 - 1, 4096 * 100) +
      line(3, 2**31 - 1, -4096 * 50, -2**31, 4096 * 50) + line(7, 0, 2048, 2**31 - 1, 0) +
      line(11, 5, 5, 5, 5))
write("EdgeTables", "bar-and-stem", [2] + line(3, 40960, 0, 49152, 0) +
      line(3, 49152, 0, 49152, 22938) + line(3, 49152, 22938, 122880, 22938) +
      line(3, 122880, 22938, 122880, 24576) + line(3, 122880, 24576, 49152, 24576) +
      line(3, 49152, 24576, 49152, 81920) + line(3, 49152, 81920, 40960, 81920) +
      line(3, 40960, 81920, 40960, 0))
for i in range(4):
    write("EdgeTables", "random%d" % i, [rng.randrange(256) for _ in range(200)])
