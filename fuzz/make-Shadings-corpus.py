#!/usr/bin/env python3
"""Writes the seed corpus of the Shadings fuzz target.

Each seed is a small PDF file whose objects are shading dictionaries of types 1 to 3 and their
functions: sound ones over DeviceGray, DeviceRGB, DeviceCMYK and Separation spaces, and the
damaged forms: entries missing or of the wrong kind, Coords, Domain and Extend of every length,
mistyped ColorSpace and Background, functions that are no functions.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pdfseed import classic, plain_stream, write_seeds  # noqa: E402

CATALOG = b"<< /Type /Catalog >>"
RAMP = b"<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0 1 0 0.5] /N 1 >>"
GRAY = b"<< /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 2 >>"
CALC = plain_stream(b"{ 2 copy mul 0 }", b"/FunctionType 4 /Domain [0 1 0 1] "
                    b"/Range [0 1 0 1 0 1] ")
SAMPLED = plain_stream(b"\x00\x80\xff\x10\x20\x30", b"/FunctionType 0 /Domain [0 1] "
                       b"/Range [0 1 0 1 0 1] /Size [2] /BitsPerSample 8 ")
STITCH = (b"<< /FunctionType 3 /Domain [0 1] /Functions [3 0 R 4 0 R] /Bounds [0.5] "
          b"/Encode [0 1 0 1] >>")


def shading(entries):
    return b"<< " + entries + b" >>"


SEEDS = {
    "axial": classic([CATALOG, shading(b"/ShadingType 2 /ColorSpace /DeviceCMYK /Coords [0 0 100 0]"
                                       b" /Function 3 0 R /Extend [true false]"
                                       b" /Background [0 0 0 0.2]"),
                      RAMP, GRAY,
                      shading(b"/ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 0 100]"
                              b" /Domain [2 4] /Function 4 0 R /BBox [0 0 50 50]"),
                      shading(b"/ShadingType 2 /ColorSpace /DeviceGray /Coords [5 5 5 5]"
                              b" /Function [4 0 R]")]),
    "radial": classic([CATALOG, shading(b"/ShadingType 3 /ColorSpace /DeviceCMYK"
                                        b" /Coords [0 0 10 100 0 50] /Function 3 0 R"
                                        b" /Extend [true true]"),
                       RAMP, GRAY,
                       shading(b"/ShadingType 3 /ColorSpace /DeviceGray /Coords [0 0 10 0 0 10]"
                               b" /Function 4 0 R /Domain [0 1]"),
                       shading(b"/ShadingType 3 /ColorSpace /DeviceGray /Coords [0 0 0 10 0 10]"
                               b" /Function 4 0 R /Background [0.5]"),
                       shading(b"/ShadingType 3 /ColorSpace /DeviceRGB /Coords [0 0 10 100 0 10]"
                               b" /Function 8 0 R"),
                       SAMPLED]),
    "function-based": classic([CATALOG, shading(b"/ShadingType 1 /ColorSpace /DeviceRGB"
                                                b" /Matrix [1 1 -1 1 0 0] /Function 3 0 R"
                                                b" /Domain [0 1 0 1] /Background [1 0 0]"),
                               CALC,
                               shading(b"/ShadingType 1 /ColorSpace /DeviceRGB"
                                       b" /Matrix [1e-31 0 0 1 0 0] /Function 3 0 R")]),
    "separation-stitching": classic([
        CATALOG,
        shading(b"/ShadingType 2 /ColorSpace [/Separation /Spot /DeviceCMYK 3 0 R]"
                b" /Coords [0 0 1 0] /Function 5 0 R"),
        RAMP,
        b"<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>",
        b"<< /FunctionType 3 /Domain [0 1] /Functions [4 0 R 4 0 R] /Bounds [0.5]"
        b" /Encode [0 1 0 1] >>",
        shading(b"/ShadingType 3 /ColorSpace /DeviceGray /Coords [0 0 1 0 0 2]"
                b" /Function 7 0 R"),
        b"<< /FunctionType 3 /Domain [0 1] /Functions [7 0 R] /Bounds [] /Encode [0 1] >>"]),
    "damaged": classic([
        CATALOG,
        shading(b"/ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 1] /Function 9 0 R"),
        shading(b"/ShadingType 3 /ColorSpace /DeviceGray /Coords [0 0 1 2 3] /Function 9 0 R"
                b" /Extend [true]"),
        shading(b"/ShadingType 2 /ColorSpace 5 /Coords [0 0 1 0] /Domain [1]"
                b" /Function 9 0 R"),
        shading(b"/ShadingType 1 /ColorSpace /DeviceGray /Matrix [1 0 0] /Domain 4"
                b" /Function 9 0 R"),
        shading(b"/ShadingType 2 /ColorSpace /Pattern /Coords [0 0 1 0] /Function /Default"
                b" /Background (x)"),
        shading(b"/ShadingType 3 /ColorSpace [/Indexed /DeviceRGB 1 <000000ffffff>]"
                b" /Coords [0 0 0 0 0 0] /Function [9 0 R /Foo] /Extend [1 0]"
                b" /BBox [0 0 1]"),
        shading(b"/ShadingType 2 /ColorSpace /DeviceCMYK /Coords /None /Function 9 0 R"),
        b"<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>",
        plain_stream(b"", b"/ShadingType 3 /ColorSpace /DeviceGray /Coords [0 0 0 0 0 1] "),
        shading(b"/ShadingType 2 /ColorSpace /DeviceCMYK /Coords [0 0 1e308 -1e308]"
                b" /Domain [1e308 -1e308] /Function 9 0 R /Background [0 0 0 0 0 0]")]),
}

if __name__ == "__main__":
    write_seeds("Shadings", SEEDS)
