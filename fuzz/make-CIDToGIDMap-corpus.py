#!/usr/bin/env python3
"""Writes the seed corpus of the CIDToGIDMap fuzz target into fuzz/corpus/CIDToGIDMap/.

Decoded CIDToGIDMap streams: a short table, one with an odd trailing byte, one naming glyphs
past any font's count, and one longer than every CID can address.
"""
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "CIDToGIDMap")


def table(glyphs):
    return b"".join(struct.pack(">H", g) for g in glyphs)


SEEDS = {
    "short": table([0, 3, 0, 7, 36]),
    "odd": table([0, 1, 2]) + b"\x05",
    "past-count": table([0, 65535, 6253, 6252, 1]),
    "descending": table(range(300, 0, -1)),
    "too-long": table([n % 6300 for n in range(65536)]) + table(range(8)),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)


main()
