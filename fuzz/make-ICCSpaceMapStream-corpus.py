#!/usr/bin/env python3
"""Writes the seed corpus of the ICCSpaceMapStream fuzz target into fuzz/corpus/ICCSpaceMapStream/.

The first byte picks how the stream holds the rest (0 plain, 1 compressed when stored, 2 already
Flate-compressed); the rest is a profile from icc-profiles-free or the IccProfile seeds.
"""
import os
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
FREE = "/usr/share/color/icc"


def read(path):
    with open(path, "rb") as f:
        return f.read()


def seed(name):
    return read(os.path.join(HERE, "corpus", "IccProfile", name))


gray = read(os.path.join(FREE, "Gray.icc"))
SEEDS = {
    "plain-gray": b"\x00" + gray,
    "stored-rgb": b"\x01" + read(os.path.join(FREE, "compatibleWithAdobeRGB1998.icc")),
    "compressed-lstar-rgb": b"\x02" + zlib.compress(read(os.path.join(FREE, "LStar-RGB.icc"))),
    "compressed-truncated": b"\x02" + zlib.compress(gray)[:100],
    "compressed-junk": b"\x02not zlib data",
    "plain-printer-cmyk": b"\x00" + seed("printer-desc"),
    "stored-abstract-lab": b"\x01" + seed("abstract-lab"),
    "stored-xyz": b"\x01" + seed("space-xyz"),
    "plain-link": b"\x00" + seed("link"),
    "plain-header-only": b"\x00" + seed("header-only"),
    "empty": b"\x01",
}

folder = os.path.join(HERE, "corpus", "ICCSpaceMapStream")
os.makedirs(folder, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)
