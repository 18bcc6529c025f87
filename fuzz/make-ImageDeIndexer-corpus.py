#!/usr/bin/env python3
"""Writes the seed corpus of the ImageDeIndexer fuzz target.

Each seed is a small PDF file of Indexed image XObjects: 1- to 8-bit samples over gray, RGB,
CMYK and Lab bases (one with a base range without extent), Decode arrays that invert, lead
beyond the palette and below it, hival values beyond the palette data and negative, a palette
stream, an Indexed space over an Indexed space, and depths and sizes the de-indexer refuses.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pdfseed import classic, plain_stream, stream, write_seeds  # noqa: E402

CATALOG = b"<< /Type /Catalog >>"


def image(width, height, bits, space, extra=b"", data=b"\x5a" * 24, compress=False):
    entries = b"/Type /XObject /Subtype /Image /Width %d /Height %d /BitsPerComponent %d " % (
        width, height, bits)
    return (stream if compress else plain_stream)(data, entries + b"/ColorSpace " + space + b" " +
                                                  extra)


def indexed(base, hival, palette):
    return b"[/Indexed " + base + b" %d <" % hival + palette.hex().encode() + b">]"


LAB = b"[/Lab << /WhitePoint [0.9505 1 1.089] /Range [-128 127 -128 127] >>]"
FLAT_LAB = b"[/Lab << /WhitePoint [0.9505 1 1.089] /Range [0 0 -128 127] >>]"

SEEDS = {
    "bases": classic([
        CATALOG,
        image(7, 3, 1, indexed(b"/DeviceGray", 1, bytes([0, 255]))),
        image(7, 3, 2, indexed(b"/DeviceRGB", 3, bytes(range(12)))),
        image(5, 2, 4, indexed(b"/DeviceCMYK", 15, bytes(range(64))), compress=True),
        image(4, 3, 8, indexed(LAB, 3, bytes(range(0, 240, 20)))),
        image(4, 1, 8, indexed(FLAT_LAB, 1, bytes([1, 2, 3, 4, 5, 6]))),
    ]),
    "decodes": classic([
        CATALOG,
        image(5, 4, 4, indexed(b"/DeviceRGB", 15, bytes(range(48))), b"/Decode [15 0]"),
        image(6, 3, 8, indexed(b"/DeviceGray", 15, bytes(range(16))), b"/Decode [-8 247]"),
        image(6, 3, 8, indexed(b"/DeviceGray", 3, bytes(range(4))), b"/Decode [0 1e308]"),
        image(6, 3, 8, indexed(b"/DeviceGray", 3, bytes(range(4))), b"/Decode [-1e308 1e308]"),
        image(6, 3, 2, indexed(b"/DeviceGray", 3, bytes(range(4))), b"/Decode [1]"),
    ]),
    "palettes": classic([
        CATALOG,
        image(4, 2, 8, indexed(b"/DeviceRGB", 200, bytes(6))),
        image(4, 2, 8, indexed(b"/DeviceRGB", -3, bytes(6))),
        image(4, 2, 8, b"[/Indexed /DeviceRGB 1 7 0 R]"),
        image(4, 2, 8, b"[/Indexed " + indexed(b"/DeviceGray", 1, b"ab") + b" 1 <0001>]"),
        image(4, 2, 16, indexed(b"/DeviceGray", 1, b"ab")),
        plain_stream(bytes(range(6)), b""),
        image(0, 2, 8, indexed(b"/DeviceGray", 1, b"ab")),
        image(0x7FFFFFFF, 0x7FFFFFFF, 1, indexed(b"/DeviceGray", 1, b"ab")),
        image(3, 2, 8, b"/DeviceRGB"),
    ]),
}

write_seeds("ImageDeIndexer", SEEDS)

# The images of the de-indexer's tests, as pikepdf writes them, when pikepdf is at hand.
if __name__ == "__main__":
    import shutil
    import subprocess
    import tempfile

    here = os.path.dirname(os.path.abspath(__file__))
    generator = os.path.join(here, "..", "tests", "visitors", "services",
                             "make_deindexer_fixtures.py")
    with tempfile.TemporaryDirectory() as scratch:
        if subprocess.run(["/usr/bin/python3", generator, scratch]).returncode == 0:
            shutil.copy(os.path.join(scratch, "indexed-images.pdf"),
                        os.path.join(here, "corpus", "ImageDeIndexer", "pikepdf-images.pdf"))
