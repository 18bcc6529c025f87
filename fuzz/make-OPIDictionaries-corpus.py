#!/usr/bin/env python3
"""Writes the seed corpus of the OPIDictionaries fuzz target into fuzz/corpus/OPIDictionaries/:
small whole PDF files whose catalog /OPI array and image XObjects hold OPI dictionaries with 1.3
and 2.0 entries, file specifications with platform keys, Scitex APR comments, and hostile forms:
wrong types for every entry, short and long arrays, huge numbers, a version dictionary that
holds itself, one shared by two images."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pdfseed import classic, plain_stream  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "OPIDictionaries")

V13 = (b"<< /Type /OPI /Version 1.3 /F (hi.tif) /CropRect [1 2 3 4] /Position [0 0 0 1 1 1 1 0]"
       b" /Size [10 20] /Color [0.1 0.2 0.3 0.4 (Spot)] /ColorType /Spot /Comments (x ScitexAPR)"
       b" /CropFixed [1 2 3 4] /ImageType [4 8] /Overprint true /Resolution [300 300] /Tint 0.5"
       b" /Transparency true >>")
V20 = (b"<< /Type /OPI /Version 2.0 /F << /Unix (/a) /Mac (b) /DOS (c) >> /Size [1 2]"
       b" /CropRect [0 0 5 5] /IncludedImageDimensions [3 4] /IncludedImageQuality 2"
       b" /Inks [/monochrome (Black) 1] /MainImage (m) /Overprint false >>")
HOSTILE = (b"<< /Type /OPI /Version 1.3 /F 5 /CropRect [(a) 1e40 -99999999999 4 5 6] /Position 3"
           b" /Size [] /Color [1] /ColorType (Spot) /Comments 7 /CropFixed /x /ImageType [1e30]"
           b" /Overprint 1 /Resolution null /Tint (t) /Transparency /yes >>")


def image(opi):
    return plain_stream(b"\x00", b"/Type /XObject /Subtype /Image /Width 1 /Height 1"
                        b" /ColorSpace /DeviceGray /BitsPerComponent 8 /OPI " + opi + b" ")


SEEDS = {
    "both-versions": [
        b"<< /Type /Catalog /Pages 2 0 R /OPI [<< /1.3 4 0 R /2.0 5 0 R >> << /2.0 5 0 R >>] >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10]"
        b" /Resources << /XObject << /A 6 0 R /B 7 0 R >> >> >>",
        V13,
        V20,
        image(b"<< /1.3 4 0 R >>"),
        image(b"<< /1.3 4 0 R /2.0 (x) >>"),
    ],
    "hostile": [
        b"<< /Type /Catalog /Pages 2 0 R /OPI [<< /1.3 4 0 R >> 5 0 R (x) << /2.0 [1] >>] >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10]"
        b" /Resources << /XObject << /A 6 0 R /B 12 >> >> >>",
        HOSTILE,
        b"<< /1.3 5 0 R /2.0 << /F << /F 3 /Unix 4 /DOS (d) >> /Inks /registration >> >>",
        image(b"<< /2.0 << /F << /Mac /m >> /Inks 3 >> >>"),
    ],
}

os.makedirs(OUT, exist_ok=True)
for name, objects in SEEDS.items():
    with open(os.path.join(OUT, name + ".pdf"), "wb") as out:
        out.write(classic(objects))
