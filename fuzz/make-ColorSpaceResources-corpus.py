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
}

if __name__ == "__main__":
    write_seeds("ColorSpaceResources", SEEDS)
