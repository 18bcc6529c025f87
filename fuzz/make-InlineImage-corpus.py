#!/usr/bin/env python3
"""Writes the seed corpus of the InlineImage fuzz target into fuzz/corpus/InlineImage/.

Each seed is one byte (bit 0: the image belongs to a content with colour-space resources), an
inline image dictionary, "ID", one white-space byte and the data with its "EI" candidates:
unfiltered data containing "EI", data after AHx, A85 (Python's base64), Flate (zlib) and DCT
(cjpeg, libjpeg-turbo-progs) with a white-space byte before "EI", abbreviated and full keys,
abbreviated colour-space names in names and arrays, resource names, stencil masks, and a few
damaged variants (cut data, negative and huge sizes, unknown filters).
"""
import base64
import os
import subprocess
import tempfile
import zlib


def cjpeg(width, height):
    pixels = bytes((row * 5 + col * 3) % 251 for row in range(height) for col in range(width))
    with tempfile.NamedTemporaryFile(suffix=".pgm") as f:
        f.write(b"P5\n%d %d\n255\n" % (width, height) + pixels)
        f.flush()
        return subprocess.run(["cjpeg", "-quality", "80", f.name], check=True,
                              stdout=subprocess.PIPE).stdout


def seed(owned, entries, data, end=b"\nEI Q"):
    return bytes([1 if owned else 0]) + b"<< " + entries + b" >>ID " + data + end


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "InlineImage")
    os.makedirs(out, exist_ok=True)
    samples = b"EI\x01\x02\x03\x04abcdefEI\n\x09ghijklmn"
    jpeg = cjpeg(16, 8)
    seeds = {
        "plain": seed(False, b"/W 6 /H 4 /BPC 8 /CS /G", samples),
        "plain-full-keys": seed(False, b"/Width 2 /Height 4 /BitsPerComponent 8 "
                                       b"/ColorSpace /RGB /W 2", samples),
        "hex": seed(False, b"/W 6 /H 4 /BPC 8 /CS /G /F /AHx", samples.hex().encode() + b">"),
        "a85": seed(False, b"/W 6 /H 4 /BPC 8 /CS /G /F /A85",
                    base64.a85encode(samples) + b"~>"),
        "flate": seed(False, b"/W 6 /H 4 /BPC 8 /CS /G /F /Fl", zlib.compress(samples)),
        "flate-chain": seed(False, b"/W 6 /H 4 /BPC 8 /CS /G /F [/AHx /Fl]",
                            zlib.compress(samples).hex().encode() + b">"),
        "flate-predictor": seed(False, b"/W 6 /H 4 /BPC 8 /CS /G /F /Fl "
                                       b"/DP << /Predictor 12 /Columns 6 >>",
                                zlib.compress(b"".join(b"\0" + samples[i:i + 6]
                                                       for i in range(0, 24, 6)))),
        "dct": seed(False, b"/W 16 /H 8 /BPC 8 /CS /G /F /DCT", jpeg),
        "dct-cut": seed(False, b"/W 16 /H 8 /BPC 8 /CS /G /F /DCT", jpeg[:len(jpeg) // 2]),
        "indexed": seed(False, b"/W 4 /H 2 /BPC 1 /CS [/I /RGB 1 <000000FFFFFF>]", b"\x50\xa0"),
        "resource-name": seed(True, b"/W 2 /H 2 /BPC 8 /CS /CS1 /D [1 0]", b"\x00\x01\x00\x01"),
        "resource-calrgb": seed(True, b"/W 1 /H 1 /BPC 8 /CS /CS2 /I true", b"abc"),
        "device-owned": seed(True, b"/W 1 /H 2 /BPC 8 /CS /RGB", b"abcdef"),
        "name-unowned": seed(False, b"/W 1 /H 1 /BPC 8 /CS /CS0", b"a"),
        "mask": seed(False, b"/W 12 /H 2 /IM true /D [1 0]", b"\xff\xf0\x0f\x00"),
        "mask-not-bool": seed(False, b"/W 8 /H 1 /IM 1 /ImageMask true", b"\xaa"),
        "huge": seed(False, b"/W 2147483647 /H 2147483647 /BPC 16 /CS /CMYK /F /Fl",
                     zlib.compress(b"\0" * 4096)),
        "negative": seed(False, b"/W -4 /H 2 /BPC 8 /CS /G", b"abcdefgh"),
        "unknown-filter": seed(False, b"/W 2 /H 2 /BPC 8 /CS /G /F /Crypt", b"abcd"),
        "runlength-lzw": seed(False, b"/W 4 /H 1 /BPC 8 /CS /G /F [/RL]", b"\x03abcd\x80"),
    }
    for name, data in seeds.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
