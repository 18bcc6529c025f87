#!/usr/bin/env python3
"""Writes the seed corpus of the ColorSpaceResources fuzz target.

Each seed is a small PDF file whose objects are colour spaces in every form the model reads
(names, arrays, pattern dictionaries), resource dictionaries naming them, and the damaged forms
the factory must refuse: unknown families, wrong array lengths, pattern types, base spaces that
lead back to themselves.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pdfseed import classic, plain_stream, write_seeds  # noqa: E402

CATALOG = b"<< /Type /Catalog >>"


def icc_header(family, tags=b""):
    """A 128-byte ICC header of the family, then the tag count and the given table bytes."""
    header = bytearray(128)
    header[16:20] = family
    header[36:40] = b"acsp"
    count = len(tags) // 12
    return bytes(header) + count.to_bytes(4, "big") + tags


# A Lab profile whose white point tag sits just after the table; a CMYK and an HSV header alone.
ICC_LAB = icc_header(b"Lab ", b"wtpt" + (144).to_bytes(4, "big") + (20).to_bytes(4, "big")) + (
    b"XYZ \0\0\0\0" + bytes.fromhex("0000F6D6" "00010000" "0000D32D"))
ICC_CMYK = icc_header(b"CMYK")
ICC_HSV = icc_header(b"HSV ")

SEEDS = {
    "device-names": classic([CATALOG, b"/DeviceRGB", b"/DeviceCMYK", b"/DeviceGray",
                             b"/Pattern", b"/Foo"]),
    "arrays": classic([CATALOG, b"[/DeviceRGB]", b"[/Pattern]", b"[/Pattern /DeviceCMYK]",
                       b"[/Pattern /DeviceRGB 1]", b"[/CalRGB << /WhitePoint [1 1 1] >>]",
                       b"[/Indexed /DeviceRGB 1 <000000FFFFFF>]", b"[3]", b"[]"]),
    "nested-pattern": classic([CATALOG, b"[/Pattern 3 0 R]", b"[/Pattern 4 0 R]",
                               b"[/Pattern /DeviceGray]"]),
    "self-pattern": classic([CATALOG, b"[/Pattern 2 0 R]"]),
    "pattern-cycle": classic([CATALOG, b"[/Pattern 3 0 R]", b"[/Pattern 2 0 R]"]),
    "pattern-over-pattern": classic([CATALOG, b"[/Pattern /Pattern]"]),
    "pattern-dicts": classic([CATALOG, b"<< /PatternType 2 /Shading << >> >>",
                              b"<< /PatternType 3 >>", b"<< /PatternType /One >>",
                              plain_stream(b"0 0 m", b"/PatternType 1 ")]),
    "resources": classic([CATALOG,
                          b"<< /ColorSpace << /CS0 /DeviceRGB /CS1 [/Pattern /DeviceCMYK] "
                          b"/CS2 3 0 R /CS3 [/Separation /Spot /DeviceCMYK 4 0 R] >> "
                          b"/Pattern << /P0 << /PatternType 9 >> >> "
                          b"/ExtGState << /GS0 << /LW 2 >> >> /Font << /F0 << >> >> >>",
                          b"[/Pattern 3 0 R]",
                          b"<< /FunctionType 2 /Domain [0 1] /N 1 >>"]),
    "cie-spaces": classic([CATALOG,
                           b"[/CalGray << /WhitePoint [0.9505 1 1.089] /Gamma 2.2 >>]",
                           b"[/CalGray << /WhitePoint [1 1] /Gamma [2] >>]",
                           b"[/CalRGB << /WhitePoint [0.9505 1 1.089] /Matrix [1 0 0 0 1 0 0 0] "
                           b"/Gamma [1.8 2 /x] /BlackPoint 3 >>]",
                           b"[/Lab << /WhitePoint [0.9642 1 0.8251] /Range [-128 127 -128] >>]",
                           b"[/Lab << /Range /x >>]", b"[/CalRGB 7]", b"[/Lab]"]),
    "icc-spaces": classic([CATALOG,
                           b"[/ICCBased 3 0 R]",
                           plain_stream(ICC_LAB, b"/N 3 "),
                           b"[/ICCBased 5 0 R]",
                           plain_stream(ICC_CMYK, b"/N 4 /Range [0 1 0 1 0 1] "),
                           b"[/ICCBased 7 0 R]",
                           plain_stream(ICC_HSV, b"/N 2 "),
                           b"[/ICCBased 9 0 R]",
                           plain_stream(ICC_HSV, b"/N 2147483647 "),
                           b"[/ICCBased 11 0 R]",
                           plain_stream(b"", b"/N 0 "),
                           b"[/ICCBased /DeviceRGB]"]),
    "icc-alternate-cycles": classic([CATALOG,
                                     b"[/ICCBased 3 0 R]",
                                     plain_stream(ICC_HSV, b"/N 3 /Alternate 2 0 R "),
                                     b"[/ICCBased 5 0 R]",
                                     plain_stream(ICC_HSV, b"/N 1 /Alternate 6 0 R "),
                                     b"[/ICCBased 7 0 R]",
                                     plain_stream(ICC_HSV, b"/N 1 /Alternate 4 0 R "),
                                     b"[/ICCBased 9 0 R]",
                                     plain_stream(ICC_LAB, b"/N 3 /Alternate /Foo ")]),
    "indexed-spaces": classic([CATALOG,
                               b"[/Indexed /DeviceRGB 1 <00000080FFFF>]",
                               b"[/Indexed 3 0 R 0 (a)]",
                               b"[/Indexed 5 0 R 0 (a)]",
                               b"[/Indexed 4 0 R 0 (a)]",
                               b"[/Indexed /DeviceCMYK 2147483647 (abcd)]",
                               b"[/Indexed /DeviceGray 3 8 0 R]",
                               plain_stream(b"\x00\x40\x80"),
                               b"[/Indexed [/Separation /S 9 0 R << /FunctionType 2 /Domain [0 1] "
                               b"/C0 [0] /C1 [1] /N 1 >>] 1 <00FF>]",
                               b"[/Separation /T 11 0 R << /FunctionType 2 /Domain [0 1] "
                               b"/C0 [0] /C1 [1] /N 1 >>]",
                               b"[/Indexed 10 0 R 1 <00FF>]",
                               b"[/DeviceN [/Black /None] /DeviceCMYK << /FunctionType 2 "
                               b"/Domain [0 1] /C0 [0 0 0 0] /C1 [0 0 0 1] /N 1 >>]"]),
}

if __name__ == "__main__":
    write_seeds("ColorSpaceResources", SEEDS)
