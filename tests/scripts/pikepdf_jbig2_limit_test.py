#!/usr/bin/env python3
"""The JBIG2 size limit of the corpus scripts reads the page size its streams declare, refuses
pages Pillow would refuse once decoded, and lets every other stream through to jbig2dec."""
import struct
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
import pikepdf_jbig2_limit as limit  # noqa: E402
from PIL import Image  # noqa: E402


def segment(number, kind, data, referred=(), long_page=False):
    """An embedded JBIG2 segment: header (number, flags, referred-to segments, page) and data."""
    flags = kind | (0x40 if long_page else 0)
    header = struct.pack(">IB", number, flags)
    if len(referred) < 5:
        header += bytes([len(referred) << 5])
    else:
        header += struct.pack(">I", (7 << 29) | len(referred)) + bytes((len(referred) + 8) // 8)
    size = 1 if number <= 256 else 2 if number <= 65536 else 4
    for r in referred:
        header += r.to_bytes(size, "big")
    header += struct.pack(">I", 1) if long_page else bytes([1])
    return header + struct.pack(">I", len(data)) + data


def page(width, height):
    return segment(1, limit.PAGE_INFORMATION, struct.pack(">IIIIBH", width, height, 0, 0, 0, 0))


class DeclaredPixelsTest(unittest.TestCase):
    def test_cases(self):
        dictionary = segment(0, 0, b"\0" * 30)
        cases = [
            ("page alone", page(10, 20), 200),
            ("after a symbol dictionary", dictionary + page(300, 400), 120000),
            ("long page association", segment(2, 48, struct.pack(">II", 7, 9) + b"\0" * 11,
                                              long_page=True), 63),
            ("many referred-to segments", segment(1000, 0, b"", referred=range(6)) + page(5, 5),
             25),
            ("striped page of open height", page(10, 0xFFFFFFFF), None),
            ("truncated header", page(10, 20)[:9], None),
            ("no page information", dictionary, None),
            ("empty", b"", None),
        ]
        for name, data, expected in cases:
            with self.subTest(name):
                self.assertEqual(limit.declared_pixels(data), expected)

    def test_giant_pages_are_refused_before_decoding(self):
        decoder = limit.LimitedJBIG2Decoder()
        with self.assertRaises(Image.DecompressionBombError):
            decoder.decode_jbig2(page(100000, 100000), b"")
        # A page Pillow takes goes to jbig2dec: a blank page of 10 by 10 pixels in rows of 2 bytes,
        # white (1) where a pixel is, padding (0) after it.
        self.assertEqual(decoder.decode_jbig2(page(10, 10), b""), b"\xff\xc0" * 10)


if __name__ == "__main__":
    unittest.main()
