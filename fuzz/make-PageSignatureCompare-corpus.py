#!/usr/bin/env python3
"""Writes the seed corpus of the PageSignatureCompare fuzz target into
fuzz/corpus/PageSignatureCompare/.

A seed is the length of the first signature's token bytes (two bytes, little-endian), then the
token bytes of both: a code byte each, followed by the operand (four bytes, little-endian) for
the codes 0, 2, 4, 6, 7, 13, 17, 21 and 34.
"""
import os
import struct

OPERAND_CODES = {0, 2, 4, 6, 7, 13, 17, 21, 34}


def tokens(*items):
    out = b""
    for item in items:
        code, operand = (item, -1) if isinstance(item, int) else item
        out += bytes([code])
        if code in OPERAND_CODES:
            out += struct.pack("<i", operand)
    return out


def seed(first, second):
    return struct.pack("<H", len(first)) + first + second


PAGE = tokens((13, 0), 15, (17, 4), 22, (21, 3), 16, 14)
SEEDS = {
    "same-page": seed(PAGE, PAGE),
    "dropped-object": seed(PAGE, tokens((13, 0), 15, (17, 4), (21, 3), 16, 14)),
    "clip-by-reference": seed(
        tokens((0, 1), (7, 1), 1, (21, 1), (0, 1), (7, 1), 1, (21, 1)),
        tokens((0, 1), (7, 1), 1, (21, 1), (34, 0), (21, 1))),
    "tolerated-no-clip": seed(tokens((17, 1), 33, (17, 2)), tokens((17, 1), (17, 2))),
    "level-break": seed(tokens((17, 1), 28, 26, 25, 27, (0, 1), (7, 1), 1, (21, 1)),
                        tokens((17, 1), (0, 1), (7, 1), 1, (21, 1))),
    "group-members": seed(
        tokens((0, 3), (7, 1), 20, (6, 1), 1, (17, 5)),
        tokens((0, 3), (7, 1), (0, 2), (7, 1), (7, 1), 1, 20, (6, 1), 1, (17, 5))),
    "legacy-groups": seed(tokens((17, 1), (4, 0), (4, 0), 5, 5, (17, 2)),
                          tokens((17, 1), 25, 25, 26, 26, (17, 2))),
    "mixed-level": seed(tokens((17, 1), (4, 1), (7, 1), 5, (17, 2)),
                        tokens((17, 1), 25, 27, (0, 1), (7, 1), 1, (17, 2))),
    "reference-cycle": seed(tokens((0, 1), (34, 0), 1, (17, 1)),
                            tokens((0, 1), (34, 0), 1, (17, 1))),
    "reference-chain": seed(tokens((7, 1), (17, 1), *[(34, i) for i in range(2, 80)], (17, 2)),
                            tokens((7, 1), (17, 1), (17, 2))),
    "deep-nesting": seed(tokens(*[(0, 1)] * 600, (17, 1)), tokens(*[(0, 1)] * 600, (17, 1))),
    "operand-cut": seed(tokens((17, 1)) + b"\x11\x01", tokens((17, 1))),
}

folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "PageSignatureCompare")
os.makedirs(folder, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)
