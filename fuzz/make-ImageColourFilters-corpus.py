#!/usr/bin/env python3
"""Writes the seed corpus of the ImageColourFilters fuzz target.

A seed is a 24-byte header and the samples: width - 1, height - 1 (each modulo 64), a depth
choice (1, 2, 4, 8, 16, 32, 3, 0), a colour-space choice (gray, RGB, CMYK, Lab, Indexed,
Separation, DeviceN of process colorants, of None and a spot, of two spots, of Cyan and a
spot), flags (2 Decode, 4 colour-key Mask, 8 stencil mask, 16 soft mask with Matte), the number
of Decode and key pairs, the Indexed high value, the number of Matte values, then the numbers of
Decode, Mask and Matte and of the crop rectangle and the brightness and contrast.
"""
import os


def seed(width, height, depth, space, flags, pairs, hival, matte, samples):
    header = bytes([width - 1, height - 1, depth, space, flags, pairs, hival, matte])
    numbers = bytes([64, 96, 64, 96, 64, 96, 64, 96,  # Decode
                     0, 10, 0, 10,  # Mask (and crop)
                     200, 60, 30, 255])  # Matte, brightness, contrast
    return header + numbers + bytes(samples)


SEEDS = {
    "gray8": seed(4, 4, 3, 0, 0, 0, 0, 0, range(16)),
    "rgb8-key": seed(3, 2, 3, 1, 4, 3, 0, 0, [(i * 37) % 256 for i in range(18)]),
    "rgb8-short-key": seed(3, 2, 3, 1, 4, 2, 0, 0, [(i * 37) % 256 for i in range(18)]),
    "cmyk16-decode": seed(2, 2, 4, 2, 2, 4, 0, 0, range(32)),
    "lab8": seed(2, 2, 3, 3, 0, 0, 0, 0, [50, 128, 128] * 4),
    "indexed4": seed(5, 3, 2, 4, 0, 0, 7, 0, range(8)),
    "indexed-short-palette": seed(5, 3, 3, 4, 0, 0, 255, 0, range(15)),
    "separation1": seed(9, 2, 0, 5, 0, 0, 0, 0, [0xA5, 0x5A, 0xFF, 0x00]),
    "devicen-process": seed(3, 3, 3, 6, 0, 0, 0, 0, range(18)),
    "devicen-spot": seed(3, 3, 3, 7, 0, 0, 0, 0, range(18)),
    "devicen-mix": seed(3, 3, 3, 8, 0, 0, 0, 0, range(18)),
    "devicen-cyan-spot": seed(3, 3, 3, 9, 1, 0, 0, 0, range(18)),
    "stencil": seed(8, 2, 0, 0, 8, 0, 0, 0, [0xF0, 0x0F]),
    "smask-matte": seed(2, 2, 3, 1, 16, 0, 0, 3, range(12)),
    "smask-short-matte": seed(2, 2, 3, 2, 16, 0, 0, 2, range(16)),
    "rgb32": seed(1, 2, 5, 1, 4, 3, 0, 0, range(24)),
    "depth3": seed(2, 2, 6, 0, 0, 0, 0, 0, range(4)),
    "depth0": seed(2, 2, 7, 0, 0, 0, 0, 0, range(4)),
    "no-samples": seed(64, 64, 3, 1, 4, 3, 0, 0, []),
}

folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "ImageColourFilters")
os.makedirs(folder, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)
