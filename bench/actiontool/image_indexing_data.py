#!/usr/bin/python3
"""Makes the data of the image indexing benchmarks in the folder given and times NumPy on it.

deindex.pdf: one 8-bit Indexed RGB image of 10000 x 5000 pixels (a palette of 256 colours,
random indices), its samples stored without a filter; rgb200.bin: 4000 x 3000 RGB pixels of
200 colours. Prints two lines, the best of three NumPy times in seconds: the table lookup
np.take(palette, indices, axis=0) over the first image, and the palette search over the second
(colours packed into one integer each, np.unique with inverse indices, renumbered in order of
first appearance)."""
import os
import sys
import time

import numpy as np
import pikepdf
from pikepdf import Array, Name

folder = sys.argv[1]
rng = np.random.default_rng(162)

width, height = 10000, 5000
palette = rng.integers(0, 256, size=(256, 3), dtype=np.uint8)
indices = rng.integers(0, 256, size=width * height, dtype=np.uint8)
pdf = pikepdf.new()
image = pikepdf.Stream(pdf, indices.tobytes())
image.Type = Name.XObject
image.Subtype = Name.Image
image.Width = width
image.Height = height
image.BitsPerComponent = 8
image.ColorSpace = Array([Name.Indexed, Name.DeviceRGB, 255, pikepdf.String(palette.tobytes())])
pdf.Root.Image = pdf.make_indirect(image)
pdf.save(os.path.join(folder, "deindex.pdf"), compress_streams=False)

colours = rng.integers(0, 256, size=(200, 3), dtype=np.uint8)
pixels = colours[rng.integers(0, 200, size=4000 * 3000)]
pixels.tofile(os.path.join(folder, "rgb200.bin"))


def best(work):
    times = []
    for _ in range(3):
        start = time.perf_counter()
        work()
        times.append(time.perf_counter() - start)
    return min(times)


def deindex():
    return np.take(palette, indices, axis=0)


def search():
    packed = (pixels[:, 0].astype(np.uint32) << 16) | (pixels[:, 1].astype(np.uint32) << 8) | \
        pixels[:, 2]
    _, first, inverse = np.unique(packed, return_index=True, return_inverse=True)
    order = np.argsort(first)
    rank = np.empty(len(order), dtype=np.uint8)
    rank[order] = np.arange(len(order))
    return rank[inverse]


print(best(deindex))
print(best(search))
