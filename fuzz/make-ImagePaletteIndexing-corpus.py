#!/usr/bin/env python3
"""Writes the seed corpus of the ImagePaletteIndexing fuzz target.

Bytes 0-3 are the width, 4-7 the height (signed, big-endian), byte 8 the components, byte 9 the
bits per component, the rest the expanded samples (one byte each, every row's padding samples in
place): padded 1-, 2- and 4-bit rows, 8-bit RGB with few and with 257 colours, widths beyond the
data, and the depths and sizes an image is left alone for.
"""
import os
import struct


def seed(width, height, comps, bits, samples):
    return struct.pack(">iiBB", width, height, comps, bits) + bytes(samples)


SEEDS = {
    "gray1-padded": seed(5, 2, 1, 1, [0, 1, 1, 0, 1, 1, 1, 1, 1, 0, 0, 1, 0, 1, 1, 1]),
    "gray4-padded": seed(3, 2, 1, 4, [1, 2, 1, 9, 2, 1, 2, 9]),
    "rgb2-few": seed(7, 3, 3, 2, [(i * 7) % 4 for i in range(3 * 7 * 3 + 9)]),
    "rgb8-257": seed(17, 17, 3, 8, [v for c in range(289) for v in (c % 256, c // 256, 0)]),
    "cmyk8-16": seed(8, 4, 4, 8, [(p % 16) * 16 for p in range(32) for _ in range(4)]),
    "claims-more": seed(40000, 50000, 2, 8, [0, 0, 9, 9, 0, 0, 5]),
    "bits0": seed(4, 2, 1, 0, range(8)),
    "bits3": seed(4, 2, 1, 3, range(8)),
    "negative": seed(-4, 2, 1, 8, range(8)),
    "wide-row": seed(0x7FFFFFFF, 1, 3, 8, range(9)),
    "no-components": seed(4, 2, 0, 8, range(8)),
}

folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "ImagePaletteIndexing")
os.makedirs(folder, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)
