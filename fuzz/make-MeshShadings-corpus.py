#!/usr/bin/env python3
"""Writes the seed corpus of the MeshShadings fuzz target into fuzz/corpus/MeshShadings/.

Byte 0: type 4 + (byte & 3), a function (bit 2), a background (bit 3), the colour space (bits 4
and 5: DeviceGray, DeviceRGB, DeviceCMYK, Pattern). Bytes 1 to 3: bits per coordinate, bits per
component and bits per flag as (byte % 36) - 1, or for type 5 the vertices per row as a signed
byte. Byte 4: the count of "Decode" numbers (byte % 14), then two bytes each (a signed 16-bit
value over 16; the extremes stand for 1e308 and -1e308). The rest is the mesh data.
"""
import os
import struct


def header(kind, coord, comp, third, decode, function=False, background=False, space=0):
    options = (kind - 4) | (4 if function else 0) | (8 if background else 0) | (space << 4)
    out = bytes([options, coord + 1, comp + 1, third if kind == 5 else third + 1, len(decode)])
    for value in decode:
        raw = 32767 if value == "max" else -32768 if value == "min" else int(value * 16)
        out += struct.pack(">h", raw)
    return out


GRAY = [0, 255, 0, 255, 0, 1]
RGB = [0, 255, 0, 255, 0, 1, 0, 1, 0, 1]
triangle = bytes([0, 0, 0, 0, 0, 100, 0, 128, 0, 0, 100, 255, 1, 100, 100, 60, 2, 200, 50, 30])
lattice = bytes(sum(([50 * i, 50 * j, 40 * i + 20 * j] for j in range(3) for i in range(3)), []))
coons = bytes([0] + sum(([30 * c, 30 * r] for r, c in
                         [(0, 0), (0, 1), (0, 2), (0, 3), (1, 3), (2, 3), (3, 3), (3, 2), (3, 1),
                          (3, 0), (2, 0), (1, 0)]), []) + [0, 90, 180, 255])
coons_next = bytes([1] + sum(([90 + 30 * r, 30 * c] for r, c in
                              [(1, 3), (2, 3), (3, 3), (3, 2), (3, 1), (3, 0), (2, 0), (1, 0)]),
                             []) + [10, 20])
tensor = bytes([0] + sum(([30 * c, 30 * r] for r, c in
                          [(0, 0), (0, 1), (0, 2), (0, 3), (1, 3), (2, 3), (3, 3), (3, 2), (3, 1),
                           (3, 0), (2, 0), (1, 0), (1, 1), (1, 2), (2, 2), (2, 1)]), [])
               + [0, 90, 180, 255])
fold = bytes([0] + sum(([(0, 150, 150, 0)[c] // 2, 30 * r] for r, c in
                        [(0, 0), (0, 1), (0, 2), (0, 3), (1, 3), (2, 3), (3, 3), (3, 2), (3, 1),
                         (3, 0), (2, 0), (1, 0), (1, 1), (1, 2), (2, 2), (2, 1)]), [])
             + [0, 255, 255, 0])

SEEDS = {
    "free-gray": header(4, 8, 8, 8, GRAY) + triangle,
    "free-rgb-function": header(4, 8, 8, 8, GRAY, function=True, space=1) + triangle,
    "free-wide": header(4, 32, 16, 2, RGB, space=1) + bytes(range(256)) * 2,
    "free-zero-widths": header(4, -1, 0, 33, GRAY) + triangle,
    "free-short-decode": header(4, 8, 8, 8, [0, 1, 0]) + triangle,
    "lattice-gray": header(5, 8, 8, 3, GRAY, background=True) + lattice,
    "lattice-huge-row": header(5, 8, 8, 127, GRAY) + lattice,
    "lattice-negative-row": header(5, 8, 8, -3 & 0xFF, GRAY) + lattice,
    "coons-gray": header(6, 8, 8, 8, GRAY) + coons + coons_next,
    "coons-leading-flag": header(6, 8, 8, 8, GRAY) + coons_next + coons,
    "coons-extreme-decode": header(6, 8, 8, 8, ["min", "max", 0, 255, 0, 1]) + coons,
    "tensor-cmyk-background": header(7, 8, 8, 8, GRAY, function=True, background=True,
                                     space=2) + tensor,
    "tensor-fold": header(7, 8, 8, 8, GRAY) + fold,
    "tensor-pattern-space": header(7, 8, 8, 8, [0, 255, 0, 255], space=3) + tensor,
}

folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "MeshShadings")
os.makedirs(folder, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)
