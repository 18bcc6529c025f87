#!/usr/bin/python3
"""The palette-index model of an image, in NumPy: reads the expanded samples (one byte per
sample, each row's padding samples in place) from the file given with width, height,
components and bits, and prints "unchanged" when more than 256 colours occur, else three lines:
the palette (rescaled to 0-255) as hex, the index depth, and the packed index rows as hex.
Colours are numbered in order of first appearance; every packed row starts on a byte boundary."""
import sys

import numpy as np

path, width, height, comps, bits = sys.argv[1], *map(int, sys.argv[2:6])
data = np.fromfile(path, dtype=np.uint8)
row_bits = width * comps * bits
pad = (8 - row_bits % 8) // bits if row_bits % 8 else 0
row_samples = width * comps

rows = []
pos = 0
for _ in range(height):
    piece = data[pos:pos + row_samples]
    pos += row_samples + pad
    piece = piece[:len(piece) // comps * comps]
    if len(piece):
        rows.append(piece)
    if len(piece) < row_samples:
        break
pixels = np.concatenate(rows).reshape(-1, comps) if rows else np.zeros((0, comps), np.uint8)

uniq, first, inverse = np.unique(pixels, axis=0, return_index=True, return_inverse=True)
inverse = inverse.reshape(-1)
order = np.argsort(first, kind="stable")
rank = np.empty(len(order), dtype=np.int64)
rank[order] = np.arange(len(order))
indices = rank[inverse] if len(pixels) else np.zeros(0, np.int64)
palette = uniq[order]
if len(palette) > 256:
    print("unchanged")
    sys.exit(0)
palette = np.minimum(palette.astype(np.int64) * 255 // (2 ** bits - 1), 255).astype(np.uint8)

n = len(palette)
depth = 1 if n <= 2 else 2 if n <= 4 else 4 if n <= 16 else 8
packed = bytearray()
for start in range(0, len(indices), width):
    row = indices[start:start + width].astype(np.uint8)
    if depth == 8:
        packed += row.tobytes()
    else:
        bits_of = np.unpackbits(row[:, None], axis=1)[:, 8 - depth:]
        packed += np.packbits(bits_of.reshape(-1)).tobytes()
print(palette.tobytes().hex())
print(depth)
print(bytes(packed).hex())
