#!/usr/bin/env python3
"""Writes the seed corpus of the FilterChain fuzz target into fuzz/corpus/FilterChain/ (layout in
the target's opening comment and its Build functions). Compressed data is made with Python's
zlib and base64 modules."""
import base64
import os
import zlib

FL, FLATE, A85, AHX, LZW, RL, CCF, DCT, JBIG2, CRYPT, XYZ = 1, 0, 3, 5, 7, 9, 10, 11, 12, 14, 15
PREDICTOR, COLORS, BPC, COLUMNS, EARLY, K, NAME = 0, 1, 2, 3, 4, 5, 9


def num(v):
    v &= 0xFFFF
    return bytes([0, v >> 8, v & 0xFF])


def name(i):
    return bytes([2, i])


def parms(*entries):
    out = bytes([len(entries)])
    for key, value in entries:
        out += bytes([key]) + value
    return out


def one(filter_index, parm_shape=bytes([3])):
    return bytes([0, 0, filter_index]) + parm_shape


def array(indexes, parm_shape=bytes([3])):
    return bytes([0, 1, len(indexes)]) + bytes(indexes) + parm_shape


ROWS = b"".join(b"\x02" + bytes([i, i + 1, i + 2]) for i in range(20))
TEXT = b"Hello chain, hello chain, hello chain"


def bits(text):
    text += "1" * (-len(text) % 8)
    return bytes(int(text[i:i + 8], 2) for i in range(0, len(text), 8))


SEEDS = {
    "flate-png": one(FLATE, bytes([0]) + parms((PREDICTOR, num(12)), (COLUMNS, num(3))))
    + zlib.compress(ROWS),
    "a85-flate": array([A85, FL]) + base64.a85encode(zlib.compress(TEXT)) + b"~>",
    "lzw-early-0": one(LZW, bytes([0]) + parms((EARLY, num(0)))) + bytes.fromhex("801048502808"),
    "hex-rl": array([AHX, RL]) + b"02616263FE7880>",
    "tiff-flate-array-parms": array([FLATE], bytes([1, 1, 1]) + parms((PREDICTOR, num(2)), (COLORS, num(3))))
    + zlib.compress(bytes(range(90))),
    "mismatched-parms": array([A85, FL], bytes([0]) + parms((PREDICTOR, num(12)))) + b"z~>",
    "huge-array": bytes([0, 1, 39]) + bytes([FL] * 39) + bytes([3]) + b"x",
    "crypt-stdcf": one(CRYPT, bytes([0]) + parms((NAME, name(XYZ)))),
    "unknown": array([XYZ, FL]) + b"data",
    "dct-needs-size": bytes([4, 0, DCT, 3]) + num(8) + num(8) + b"\xff\xd8",
    "jbig2": one(JBIG2) + b"\x00\x00\x00\x00",
    "huge-columns": one(FLATE, bytes([0]) + parms((PREDICTOR, bytes([0x80, 0x7F, 0xFF])), (COLUMNS, bytes([0x80, 0x7F, 0xFF])), (COLORS, num(4))))
    + zlib.compress(b"abc"),
    # Group 4 data that asks for uncompressed mode: the fax decoder's own error.
    "ccitt-uncompressed": one(CCF, bytes([0]) + parms((K, num(-1)), (COLUMNS, num(16))))
    + bits("0000001111" + "1" * 30),
    "bomb": one(FL) + zlib.compress(b"\0" * (4 << 20), 9),
}

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "FilterChain")
os.makedirs(root, exist_ok=True)
for seed_name, data in SEEDS.items():
    with open(os.path.join(root, seed_name), "wb") as f:
        f.write(data)
