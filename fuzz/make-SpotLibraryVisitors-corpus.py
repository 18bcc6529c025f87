#!/usr/bin/env python3
"""Writes the seed corpus of the SpotLibraryVisitors fuzz target into
fuzz/corpus/SpotLibraryVisitors/.

Input: two option bytes, the first library file's length (two bytes, big-endian), the first
library file and the second. The files follow the binary colour-library layout: "OSVCLBIN", the
version, the colour count (16 bits, big-endian), the name (byte length, UTF-16LE), then per colour
red, green, blue, the flags (bit 0 CMYK, bit 1 Lab; version 2), the CMYK percentages, six Lab
bytes and the colour's name.
"""
import os
import struct


def short_string(text):
    data = text.encode("utf-16-le")
    return bytes([len(data)]) + data


def lab_bytes(value, offset):
    hundredths = int(round(value * 100))
    whole, rest = divmod(hundredths, 100)
    return bytes([(whole + offset) & 0xFF, rest])


def library(name, colours, version=2):
    out = b"OSVCLBIN" + bytes([version]) + struct.pack(">H", len(colours)) + short_string(name)
    for colour_name, cmyk, lab in colours:
        flags = (1 if cmyk else 0) | (2 if lab else 0)
        out += bytes([128, 128, 128])
        if version == 2:
            out += bytes([flags])
        if cmyk or version == 1:
            out += bytes(cmyk or [0, 0, 0, 0])
        if lab or version == 1:
            l, a, b = lab or (0, 0, 0)
            out += lab_bytes(l, 0) + lab_bytes(a, 128) + lab_bytes(b, 128)
        out += short_string(colour_name)
    return out


COATED = library("Fuzz Coated", [
    ("PANTONE 185 C", [0, 91, 76, 0], (47.97, 70.31, 42.46)),
    ("PANTONE 186 C", [0, 100, 81, 4], None),
    ("PANTONE 300 C", None, (45.0, -9.0, -55.0)),
])
UNCOATED = library("Fuzz Uncoated", [
    ("PANTONE 185 U", [0, 80, 60, 0], (55.5, 60.1, 30.2)),
    ("PANTONE 186 U", [0, 90, 70, 5], None),
])
OLD = library("Fuzz Old", [("PANTONE 185 C", [0, 91, 76, 0], (47.97, 70.31, 42.46))], version=1)


def seed(options, normalize, first, second):
    return bytes([options, normalize]) + struct.pack(">H", len(first)) + first + second


SEEDS = {
    "coated-uncoated-defaults": seed(0x00, 0x3F, COATED, UNCOATED),
    "cmyk-to-lab-check-values": seed(0x49, 0x3F, COATED, UNCOATED),
    "lab-remap-all-second": seed(0x1A, 0x7D, COATED, UNCOATED),
    "must-not-be-ignore": seed(0xA0, 0xC1, UNCOATED, COATED),
    "version-one": seed(0x05, 0x22, OLD, UNCOATED),
    "one-library": seed(0x00, 0x3F, COATED, b""),
    "truncated": seed(0x00, 0x3F, COATED[:40], UNCOATED[:-3]),
    "no-libraries": seed(0x00, 0x00, b"", b""),
}

folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "SpotLibraryVisitors")
os.makedirs(folder, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)
