#!/usr/bin/env python3
"""Writes the seed corpus of the ExtGStateResources fuzz target. The target reads, per
dictionary, an entry count, then per entry a key index and a value: one byte for the kind
(0 null, 1 boolean, 2-3 number, 4-5 name, 6 string, 7 array, 8 number array, 9 function,
10 soft mask, 11 halftone, 12 font, 13 four functions or names), the following bytes its
contents. Hand-made seeds aim at the keys' usual kinds; the others are fixed pseudo-random bytes."""
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pdfseed import corpus_folder  # noqa: E402

KEYS = ["AIS", "BG", "BG2", "BM", "CA", "D", "FL", "Font", "HT", "HTO", "HTP", "LC", "LJ", "LW",
        "ML", "OP", "OPM", "RI", "SA", "SM", "SMask", "TK", "TR", "TR2", "UCR", "UCR2",
        "UseBlackPtComp", "ca", "op", "Type", "Other"]


def key(name):
    return bytes([KEYS.index(name)])


def number(value):
    # kind 2, then number form 4 (a signed byte)
    return bytes([2, 4, value & 0xFF])


def name(index):
    return bytes([4, index])


SEEDS = {
    "typical": bytes([7]) + key("ca") + number(1) + key("CA") + number(1) + key("BM") + name(5)
    + key("SMask") + name(2) + key("op") + bytes([1, 0]) + key("OP") + bytes([1, 1])
    + key("OPM") + number(1),
    "soft-mask": bytes([1]) + key("SMask") + bytes([10, 1, 7, 3, 2, 2, 4, 0, 0, 0, 0, 5, 0, 0]),
    "font": bytes([1]) + key("Font") + bytes([12, 0, 0, 0, 0, 1, 1, 1, 2, 4, 12]),
    "transfer": bytes([2]) + key("TR") + bytes([13, 1, 0, 0, 0, 0]) + key("TR2") + name(1),
    "wrong-kinds": bytes([4]) + key("LW") + name(0) + key("OP") + number(1) + key("HTO")
    + bytes([7, 2, 4, 0, 4, 1]) + key("UseBlackPtComp") + bytes([1, 0]),
}

if __name__ == "__main__":
    folder = corpus_folder("ExtGStateResources")
    for seed_name, data in SEEDS.items():
        with open(os.path.join(folder, seed_name + ".bin"), "wb") as f:
            f.write(data)
    generator = random.Random(123)
    for i in range(8):
        data = bytes(generator.randrange(256) for _ in range(generator.randrange(32, 256)))
        with open(os.path.join(folder, "random-%d.bin" % i), "wb") as f:
            f.write(data)
