#!/usr/bin/env python3
"""Writes the seed corpora of the TTSubset and TTSubsetCmap fuzz targets.

The fonts are the small TrueType fixtures of the subset tests (made with fontTools by
tests/fonts/tt_subset_reference.py: three glyphs in long and short 'loca', a 56-byte 'head',
composites with cycles and broken components, (1, 0) and (3, 1) charmaps) and the TrueType seeds
of the FontProgram target.
TTSubset seeds: a flags byte, a glyph count n, n big-endian glyph ids, the font.
TTSubsetCmap seeds: a glyph choice byte, the font.
"""
import os
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
SCRIPT = os.path.join(ROOT, "tests", "fonts", "tt_subset_reference.py")

GLYPHS = {
    "all-direct": (0, [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13]),
    "composite": (0, [6, 7, 9]),
    "coded": (1, [2, 7, 65535]),
}


def write(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def main():
    with tempfile.TemporaryDirectory() as scratch:
        subprocess.check_call([sys.executable, SCRIPT, "make", scratch])
        fonts = {}
        for name in ("three_long", "three_short", "head56", "composites"):
            with open(os.path.join(scratch, name + ".ttf"), "rb") as f:
                fonts[name] = f.read()
    for name in ("truetype", "truetype-2048"):
        with open(os.path.join(HERE, "corpus", "FontProgram", name), "rb") as f:
            fonts["program-" + name] = f.read()
    for font_name, font in fonts.items():
        for glyph_name, (flags, glyphs) in GLYPHS.items():
            seed = bytes([flags, len(glyphs)]) + b"".join(struct.pack(">H", g) for g in glyphs)
            write(os.path.join(HERE, "corpus", "TTSubset"), font_name + "-" + glyph_name,
                  seed + font)
        for key in (0, 1, 255):
            write(os.path.join(HERE, "corpus", "TTSubsetCmap"), "%s-%d" % (font_name, key),
                  bytes([key]) + font)


if __name__ == "__main__":
    main()
