#!/usr/bin/env python3
"""Writes the seed corpus of the ContentInlineImage fuzz target into
fuzz/corpus/ContentInlineImage/.

Each seed is what follows "BI" in a page content: an inline image dictionary, "ID" and the data
with its "EI" candidates: unfiltered binary data holding false "EI"s, ASCII hex and ASCII85 data
(Python's base64) named alone and in arrays, Flate data (zlib), a stencil mask, keys that are no
names, a content that ends in E I, and data without any EI.
"""
import base64
import os
import zlib

GRAY = b"/W 4 /H 1 /BPC 8 /CS /G "
SEEDS = {
    "plain": GRAY + b"ID \x01\x02\x03\x04 EI 0 0 m 1 1 l S",
    "false-ei": b"/W 16 /H 1 /BPC 8 /CS /G ID " + b"EI EI EI EI EI EI" + b" EI",
    "ascii-hex": GRAY + b"/F /AHx ID 01020304> EI",
    "ascii85-array": GRAY + b"/Filter [/A85] ID " + base64.a85encode(b"\x01\x02\x03\x04") +
                     b"~> EI",
    "flate": GRAY + b"/F /Fl ID " + zlib.compress(b"\x01\x02\x03\x04") + b" EI",
    "stencil": b"/W 8 /H 2 /IM true /D [1 0] ID \x80\x01 EI",
    "bad-keys": b"5 /W (x) 1 /W 2 /H 1 /BPC 8 /CS /G /N null ID ab EI",
    "ends-in-ei": GRAY + b"ID \x01\x02\x03\x04EI",
    "no-ei": GRAY + b"ID abcdefgh",
    "filter-array-number": GRAY + b"/F [1 /AHx] ID 01020304> EI",
    "nested": b"/W 2 /H 1 /BPC 8 /CS [/I /RGB 1 <000000FFFFFF>] /DP << /A [1 [2 << >>]] >> "
              b"ID ab EI",
}

folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "ContentInlineImage")
os.makedirs(folder, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(folder, name + ".bin"), "wb") as f:
        f.write(data)
