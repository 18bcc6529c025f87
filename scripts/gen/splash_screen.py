#!/usr/bin/python3 -B
"""Makes Resources/SplashScreen.png, the picture of the editor's splash screen and about box, or
with --check fails when the committed picture differs from what this makes.

The picture is drawn here: a light background on which the version text (right, top) and the
progress message (bottom) stay readable, with a coloured band between them that carries the
program's name in DejaVu Sans Bold (fonts-dejavu-core, drawn with Pillow). The text areas are those
the shell draws into: x 455..685, y 28..54 and x 170..685, y 263..285.
"""
import struct
import sys
import zlib
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

WIDTH, HEIGHT = 700, 300
TARGET = Path(__file__).resolve().parent.parent.parent / "Resources" / "SplashScreen.png"
NAME = "Varlune Profile Editor"
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def pixel(x, y):
    # A band from deep blue to teal across the middle; elsewhere a near-white paper tone.
    if 80 <= y < 230:
        t = x / (WIDTH - 1)
        return (int(20 + 10 * t), int(60 + 110 * t), int(140 + 40 * t))
    return (246, 246, 242)


def picture():
    image = Image.new("RGB", (WIDTH, HEIGHT))
    image.putdata([pixel(x, y) for y in range(HEIGHT) for x in range(WIDTH)])
    # The name, white on the band, left-aligned at its vertical centre.
    ImageDraw.Draw(image).text((40, 155), NAME, font=ImageFont.truetype(FONT, 40),
                               fill=(255, 255, 255), anchor="lm")
    return image


def png_bytes():
    image = picture()
    rows = bytearray()
    for y in range(HEIGHT):
        rows.append(0)  # filter type None
        rows.extend(image.crop((0, y, WIDTH, y + 1)).tobytes())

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
