#!/usr/bin/env python3
"""Writes the seed corpora of the FlateDecode and Predictors fuzz targets into
fuzz/corpus/<target>/ (layouts in the targets' opening comments). The Flate seeds are made with
Python's zlib module."""
import os
import zlib

ROWS = bytes(range(256)) * 4

SEEDS = {
    "FlateDecode": {
        "plain": bytes([0x21, 0, 0, 16, 0, 3, 6]) + zlib.compress(b"BT /F1 12 Tf (Hello) Tj ET" * 20),
        "png-up": bytes([0x5a, 2, 0, 7, 0, 3, 9])
        + zlib.compress(b"".join(b"\x02" + bytes([i, 0, 0, 0, i, 0, 0]) for i in range(30))),
        "tiff": bytes([0x77, 1, 0, 40, 0, 3, 1]) + zlib.compress(ROWS[:400]),
        "truncated": bytes([0x11, 0, 1, 0, 2, 2, 0]) + zlib.compress(ROWS, 9)[:300],
        "bomb": bytes([0xff, 0, 0, 1, 0, 3, 0]) + zlib.compress(b"\0" * (20 << 20), 9),
        "garbage": bytes([3, 2, 0, 5, 1, 3, 4]) + b"not zlib at all",
        # Over a failing source (bit 3 of the colours byte): the first four bytes of a zlib stream
        # read a byte at a time, the source failing at the read after them.
        "failing-source-end-of-partial-data-in-one-byte-reads": bytes([0, 0x54, 0, 7, 0xff, 3, 9])
        + b"\x78\x9c\xd2\x17",
        # Over a failing source of 272-byte blocks, reads of 614 bytes and of one byte, the source
        # failing part way through the stream.
        "failing-source-mid-stream-small-reads": bytes([0x01, 0, 0, 40, 0x18, 3, 6])
        + zlib.compress(ROWS * 4),
    },
    "Predictors": {
        "rgb8": bytes([0x33, 0, 16, 2, 3]) + ROWS[:480],
        "gray1": bytes([0x44, 0, 10, 0, 0]) + ROWS[:64],
        "cmyk16": bytes([0x12, 0, 5, 3, 4]) + ROWS[:333],
        "nibbles": bytes([0x99, 0, 13, 0, 2]) + ROWS[:70],
        "bad-tag": bytes([0x01, 0, 2, 0, 3]) + bytes([0, 1, 2, 9, 1, 2]),
        # One column of 16-bit RGB: four whole rows, then a tag and one byte of the fifth.
        "rgb16-one-column-row-cut": bytes([0x5a, 0, 0, 2, 4])
        + b"".join(bytes([1 + r % 2]) + ROWS[r * 6:r * 6 + 6] for r in range(4)) + b"\x02\x07",
    },
}

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")
for target, seeds in SEEDS.items():
    os.makedirs(os.path.join(root, target), exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(root, target, name), "wb") as f:
            f.write(data)
