#!/usr/bin/env python3
"""Writes the seeds of the BarcodeScan fuzz target (fuzz/corpus/BarcodeScan/): zint's symbols
rasterised from its SVG rectangles at one pixel per SVG unit inside a white border, each behind
the target's header (flags, 16-bit width and height, three bytes of format bits), and a few
headers without rows or with sizes past the renderer's limit."""
import os
import re
import struct
import subprocess

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "BarcodeScan")
RECT = re.compile(r'<rect x="([0-9.]+)" y="([0-9.]+)" width="([0-9.]+)" height="([0-9.]+)"'
                  r'( fill="#FFFFFF")? />')
BORDER = 8
ALL_FORMATS = (1 << 17) - 1


def raster(kind, data):
    svg = subprocess.run(["zint", "-b", str(kind), "-d", data, "--notext", "--filetype=svg",
                          "--direct"], check=True, capture_output=True, text=True).stdout
    size = re.search(r'<svg width="([0-9.]+)" height="([0-9.]+)"', svg)
    w = int(float(size.group(1))) + 2 * BORDER
    h = int(float(size.group(2))) + 2 * BORDER
    pixels = bytearray([255]) * (w * h)
    for m in RECT.finditer(svg):
        if m.group(5):
            continue
        x, y, rw, rh = (float(m.group(i)) for i in range(1, 5))
        for row in range(BORDER + int(y), BORDER + int(y + rh)):
            start = row * w + BORDER + int(x)
            pixels[start:start + int(rw)] = bytes(int(rw))
    return w, h, bytes(pixels)


def header(flags, width, height, formats):
    return bytes([flags]) + struct.pack(">HH", width, height) + formats.to_bytes(3, "big")


os.makedirs(OUT, exist_ok=True)
for name, kind, data, flags in [("qr", 58, "Hello 270", 1), ("datamatrix", 71, "DM-270", 0),
                                ("aztec", 92, "Aztec 270", 3), ("ean13", 13, "590123412345", 5),
                                ("code128", 20, "ABC", 7)]:
    w, h, pixels = raster(kind, data)
    with open(os.path.join(OUT, name), "wb") as seed:
        seed.write(header(flags, w, h, ALL_FORMATS) + pixels)
with open(os.path.join(OUT, "unknown-code"), "wb") as seed:
    w, h, pixels = raster(58, "x")
    seed.write(header(1, w, h, ALL_FORMATS | (1 << 20)) + pixels)
with open(os.path.join(OUT, "no-rows"), "wb") as seed:
    seed.write(header(1, 200, 200, ALL_FORMATS))
with open(os.path.join(OUT, "too-large"), "wb") as seed:
    seed.write(bytes([0x81]) + struct.pack(">ii", 65536, 65536) + ALL_FORMATS.to_bytes(3, "big"))
