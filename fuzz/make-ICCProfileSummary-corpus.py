#!/usr/bin/env python3
"""Writes the seed corpus of the ICCProfileSummary fuzz target.

Real profiles (icc-profiles-free's gray and sRGB profiles), sRGB relabelled as Lab and CMYK,
and damaged forms of sRGB:
cut inside the header and the tag table, a huge tag count, a white point tag whose offset or
size runs past the data or whose size is under 20 bytes, two white point tags, another family.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
TARGET = os.path.join(HERE, "corpus", "ICCProfileSummary")
SYSTEM = "/usr/share/color/icc"


def read(path):
    with open(path, "rb") as f:
        return f.read()


def tag_entry(data, signature):
    count = struct.unpack(">I", data[128:132])[0]
    for i in range(count):
        at = 132 + 12 * i
        if data[at:at + 4] == signature:
            return at
    raise SystemExit("no %r tag" % signature)


def patched(data, at, value):
    return data[:at] + struct.pack(">I", value) + data[at + 4:]


def main():
    srgb = read(os.path.join(SYSTEM, "sRGB.icc"))
    wtpt = tag_entry(srgb, b"wtpt")
    count = struct.unpack(">I", srgb[128:132])[0]
    # One more table entry pointing at a copy of the white point tag appended at the end.
    entry = srgb[wtpt:wtpt + 12]
    offset = struct.unpack(">I", entry[4:8])[0]
    twice = bytearray(srgb[:132 + 12 * count] + entry[:4] + struct.pack(">I", len(srgb) + 12)
                      + entry[8:] + srgb[132 + 12 * count:] + srgb[offset:offset + 20])
    for i in range(count):
        at = 132 + 12 * i + 4
        twice[at:at + 4] = struct.pack(">I", struct.unpack(">I", twice[at:at + 4])[0] + 12)
    twice[128:132] = struct.pack(">I", count + 1)
    seeds = {
        "gray.icc": read(os.path.join(SYSTEM, "Gray.icc")),
        "srgb.icc": srgb,
        "lab-header": srgb[:16] + b"Lab " + srgb[20:],
        "cmyk-header": srgb[:16] + b"CMYK" + srgb[20:],
        "cut-19": srgb[:19],
        "cut-header": srgb[:128],
        "cut-table": srgb[:wtpt + 6],
        "huge-count": patched(srgb, 128, 0xFFFFFFFF),
        "offset-past-end": patched(srgb, wtpt + 4, 0xFFFFFFF0),
        "size-past-end": patched(srgb, wtpt + 8, 0x7FFFFFFF),
        "size-under-20": patched(srgb, wtpt + 8, 19),
        "two-white-points": bytes(twice),
        "hsv": srgb[:16] + b"HSV " + srgb[20:],
    }
    os.makedirs(TARGET, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(TARGET, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
