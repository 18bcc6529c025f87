#!/usr/bin/env python3
"""Writes the seed corpus of the CFFSubset fuzz target into fuzz/corpus/CFFSubset/.

Each seed is a flags byte, a text length, the text and a font program taken from the seeds of
the FontProgram and CFFFontSet targets: two-byte glyph codes or one-byte codes through the
font's built-in encoding, over bare CFF (name-keyed and CID-keyed) and OpenType-CFF fonts.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus", "CFFSubset")

FONTS = {
    "bare-cff": os.path.join(HERE, "corpus", "FontProgram", "bare-cff"),
    "opentype-cff": os.path.join(HERE, "corpus", "FontProgram", "opentype-cff"),
    "two-glyphs": os.path.join(HERE, "corpus", "CFFFontSet", "type2-two-glyphs"),
    "cid-keyed": os.path.join(HERE, "corpus", "CFFFontSet", "cid-keyed-fdselect3"),
}

TEXTS = {
    # Glyphs 0 to 3 as two-byte codes, checked.
    "glyphs": (2, bytes([0, 0, 0, 1, 0, 2, 0, 3])),
    # "AB" through the built-in encoding.
    "builtin": (1, b"AB"),
    # An odd byte: the text cannot be split.
    "odd": (0, bytes([0, 1, 0])),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for font_name, path in FONTS.items():
        with open(path, "rb") as f:
            font = f.read()
        for text_name, (flags, text) in TEXTS.items():
            seed = bytes([flags, len(text)]) + text + font
            with open(os.path.join(OUT, font_name + "-" + text_name), "wb") as f:
                f.write(seed)


if __name__ == "__main__":
    main()
