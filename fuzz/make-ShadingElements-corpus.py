#!/usr/bin/env python3
"""Writes the seed corpus of the ShadingElements fuzz target.

Each seed is a small PDF file whose objects are shading dictionaries and streams for the object
factory's shading resource: every type from 1 to 7 (the mesh types as streams), types outside
them, a missing, named or real ShadingType, mistyped and missing ColorSpace entries, bounded
and unbounded shadings, and objects that are no shading at all.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pdfseed import classic, plain_stream, write_seeds  # noqa: E402

CATALOG = b"<< /Type /Catalog >>"
GRAY = b"<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>"
CALC = plain_stream(b"{ 2 copy mul 0 }", b"/FunctionType 4 /Domain [0 1 0 1] "
                    b"/Range [0 1 0 1 0 1] ")


def shading(entries):
    return b"<< " + entries + b" >>"


def mesh(kind):
    return plain_stream(b"\x00\x10\x20\x30\x40\x50\x60\x70",
                        b"/ShadingType %d /ColorSpace /DeviceGray /BitsPerCoordinate 8 "
                        b"/BitsPerComponent 8 /BitsPerFlag 8 /Decode [0 1 0 1 0 1] "
                        b"/VerticesPerRow 2 " % kind)


SEEDS = {
    "types": classic([
        CATALOG, GRAY,
        shading(b"/ShadingType 1 /ColorSpace /DeviceRGB /Domain [0 1 0 1] /Function 11 0 R"),
        shading(b"/ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 100 0] /Function 2 0 R"),
        shading(b"/ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 100 0] /Function 2 0 R"
                b" /Extend [true true] /BBox [0 0 50 50]"),
        shading(b"/ShadingType 3 /ColorSpace /DeviceGray /Coords [0 0 0 0 0 50]"
                b" /Function 2 0 R /Extend [false true]"),
        mesh(4), mesh(5), mesh(6), mesh(7), CALC]),
    "outside": classic([
        CATALOG, GRAY,
        shading(b"/ShadingType 0 /ColorSpace /DeviceGray /Function 2 0 R"),
        shading(b"/ShadingType 9 /ColorSpace /DeviceRGB /Coords [0 0 1 0] /Function 2 0 R"),
        shading(b"/ShadingType -3 /ColorSpace /DeviceGray"),
        shading(b"/ShadingType 2147483648 /ColorSpace /DeviceGray"),
        shading(b"/ShadingType 2.7 /ColorSpace /DeviceGray /Coords [0 0 1 0] /Function 2 0 R"),
        plain_stream(b"", b"/ShadingType 8 /ColorSpace /DeviceGray ")]),
    "damaged": classic([
        CATALOG, GRAY,
        shading(b"/ColorSpace /DeviceGray /Coords [0 0 1 0] /Function 2 0 R"),
        shading(b"/ShadingType /Axial /ColorSpace /DeviceGray"),
        shading(b"/ShadingType (2) /ColorSpace /DeviceGray"),
        shading(b"/ShadingType 2 /ColorSpace 7 /Coords [0 0 1 0] /Function 2 0 R"),
        shading(b"/ShadingType 2 /ColorSpace (DeviceRGB) /Coords [0 0 1 0] /Function 2 0 R"),
        shading(b"/ShadingType 2 /Coords [0 0 1 0] /Function 2 0 R"),
        shading(b"/ShadingType 3 /ColorSpace [/Pattern] /Coords [0 0 0 0 0 1]"
                b" /Function 2 0 R"),
        plain_stream(b"", b"/ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 1 0] "),
        b"[/ShadingType 2]", b"42", b"/Shading"]),
}

if __name__ == "__main__":
    write_seeds("ShadingElements", SEEDS)
