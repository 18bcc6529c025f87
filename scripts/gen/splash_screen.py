#!/usr/bin/env python3
"""Makes Resources/SplashScreen.png, the picture of the editor's splash screen and about box, or
with --check fails when the committed picture differs from what this makes.

The picture is drawn here from nothing but the standard library (zlib for the PNG stream): a
light background on which the version text (right, top) and the progress message (bottom) stay
readable, with a coloured band between them. The text areas are those the shell draws into:
x 455..685, y 28..54 and x 170..685, y 263..285.
"""
import struct
import sys
import zlib
from pathlib import Path

WIDTH, HEIGHT = 700, 300
TARGET = Path(__file__).resolve().parent.parent.parent / "Resources" / "SplashScreen.png"


def pixel(x, y):
    # A band from deep blue to teal across the middle; elsewhere a near-white paper tone.
    if 80 <= y < 230:
        t = x / (WIDTH - 1)
        return (int(20 + 10 * t), int(60 + 110 * t), int(140 + 40 * t))
    return (246, 246, 242)


def png_bytes():
    rows = bytearray()
    for y in range(HEIGHT):
        rows.append(0)  # filter type None
        for x in range(WIDTH):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def main():
    data = png_bytes()
    if len(sys.argv) > 1 and sys.argv[1] == "--check":
        if not TARGET.exists() or TARGET.read_bytes() != data:
            print("Resources/SplashScreen.png is not what scripts/gen/splash_screen.py makes",
                  file=sys.stderr)
            return 1
        return 0
    TARGET.write_bytes(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
