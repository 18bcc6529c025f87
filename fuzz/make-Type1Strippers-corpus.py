#!/usr/bin/env python3
"""Writes the seed corpus of the Type1Strippers fuzz target into fuzz/corpus/Type1Strippers/.

Small Type 1 shaped programs: a PFA with a hexadecimal eexec section and the 512 zeros of its
trailer, the same with a binary section, a PFB of three segments, and broken variants.
"""
import os
import struct

CLEAR = b"%!PS-AdobeFont-1.0: Seed 001.000\n/FontName /Seed def\ncurrentfile eexec\n"
HEX = b"D9D66F633B846A989B9974B0179FC6CC\n445BC2C03103C68570A7B354A4A280AE\n"
TRAILER = (b"0" * 64 + b"\n") * 8 + b"cleartomark\n"


def segment(kind, payload):
    return struct.pack("<BBI", 128, kind, len(payload)) + payload


binary = bytes.fromhex(HEX.replace(b"\n", b"").decode())
SEEDS = {
    "pfa": CLEAR + HEX + TRAILER,
    "pfa-binary": CLEAR + binary + TRAILER,
    "pfa-no-trailer": CLEAR + HEX,
    "pfb": segment(1, CLEAR) + segment(2, binary) + segment(1, TRAILER) + b"\x80\x03",
    "pfb-short": segment(1, CLEAR)[:20],
    "hex-odd": b"48 65 6C 6C 6F A",
}

folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "Type1Strippers")
os.makedirs(folder, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)
