#!/usr/bin/env python3
"""Writes the seed corpus of the PlanarOutput fuzz target into fuzz/corpus/PlanarOutput/.

Layout read by the target: a head byte (element count - 1 in its low bits), then per element a
flags byte (bit 0 opaque, bits 1-3 the fill rule's index in 10, 11, 12, 13, 100, 101, 102, 103),
a contour count byte, and per contour a point count byte (points - 2), the first point, then for
every further segment a tag byte (bit 0 tagged, bit 1 the tag's flag, bits 2-7 the value + 8)
followed by the segment's end point (none for the closing segment). A coordinate byte b reads as
b % 41 - 20; 0xFF and 0xFE stand for the extreme coordinates.
"""
import os
import random


def coord(v):
    return (v + 20) % 41


def square(x0, y0, x1, y1, rule_index=0, opaque=0, tagged=True):
    out = [(rule_index << 1) | opaque, 0, 2, coord(x0), coord(y0)]
    corners = [(x1, y0), (x1, y1), (x0, y1)]
    for i in range(4):
        out.append((((10 + i) << 2) | 3) if tagged else 0)
        if i < 3:
            out += [coord(corners[i][0]), coord(corners[i][1])]
    return out


def ring(points, tag):
    out = [len(points) - 2, coord(points[0][0]), coord(points[0][1])]
    for i, p in enumerate(points[1:] + [None]):
        out.append(tag)
        if p is not None:
            out += [coord(p[0]), coord(p[1])]
    return out


SEEDS = {
    "one-square": [0] + square(0, 0, 10, 10),
    "overlapping-squares": [1] + square(0, 0, 10, 10) + square(5, 5, 15, 15, 1),
    "disjoint-squares": [1] + square(-15, -15, -5, -5) + square(5, 5, 15, 15, 0, 1),
    "square-with-hole": [0, 0, 1]
    + ring([(-10, -10), (10, -10), (10, 10), (-10, 10)], 0)
    + ring([(-3, -3), (3, -3), (3, 3), (-3, 3)], 7),
    "outside-selected": [1] + square(0, 0, 10, 10, 5) + square(-5, -5, 5, 5, 1, 1),
    "extremes": [0, 2, 0, 1, 0xFF, 0xFF, 3, 0xFE, 0xFF, 3, 0xFE, 0xFE, 3],
}


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "PlanarOutput")
    os.makedirs(folder, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(bytes(data))
    rng = random.Random(77)
    for i in range(4):
        with open(os.path.join(folder, "random-%d" % i), "wb") as f:
            f.write(bytes(rng.randrange(256) for _ in range(60 + 20 * i)))


if __name__ == "__main__":
    main()
