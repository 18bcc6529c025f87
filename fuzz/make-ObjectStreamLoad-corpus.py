#!/usr/bin/env python3
"""Writes the seed corpus of the ObjectStreamLoad fuzz target into fuzz/corpus/ObjectStreamLoad/.

Input layout: a flag byte (bit 0: the table lists the stream inside itself; bit 1: the stream's
Length is object 3, which lies in the stream; bit 2: object 8 lies in object stream 1), N and
First as big-endian 16-bit signed numbers, then the stream's data (objects 1 to 8 lie in it).
"""
import os
import struct


def seed(flags, n, first, data):
    return bytes([flags]) + struct.pack(">hh", n, first) + data


def table(pairs):
    return b"".join(b"%d %d " % p for p in pairs)


GOOD_TABLE = table([(1, 0), (2, 6), (3, 12), (4, 23)])
GOOD_BODIES = b"(one) [2 0] << /K 3 >> null"

SEEDS = {
    "valid": seed(0, 4, len(GOOD_TABLE), GOOD_TABLE + GOOD_BODIES),
    "short-table": seed(0, 6, len(GOOD_TABLE), GOOD_TABLE + GOOD_BODIES),
    "negative-n": seed(0, -4, len(GOOD_TABLE), GOOD_TABLE + GOOD_BODIES),
    "first-beyond": seed(0, 4, 30000, GOOD_TABLE + GOOD_BODIES),
    "lists-itself": seed(1, 4, len(GOOD_TABLE), GOOD_TABLE + GOOD_BODIES),
    "length-inside": seed(2, 4, len(GOOD_TABLE), GOOD_TABLE + GOOD_BODIES),
    "stream-element": seed(4, 2, 9, b"1 0 2 20 << /Length 3 >> stream\nabc\nendstream 7"),
    "deep-nesting": seed(0, 1, 4, b"1 0 " + b"[" * 120 + b"]" * 120),
    # Objects are found by the header's offsets, not by their place in the sequence.
    "out-of-order": seed(0, 3, 15, b"2 4 1 0 3 8    (a) (b) (c)"),
    "unlisted-between": seed(0, 2, 9, b"1 0 2 10 (a) (gap) (b)"),
    "word-between": seed(0, 2, 8, b"1 0 2 9 (a) junk (b)"),
    "huge-numbers": seed(0, 2, 40, b"99999999999999999999999 0 2 1 " + b" " * 10 + b"(x) (y)"),
}

folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "ObjectStreamLoad")
os.makedirs(folder, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)
