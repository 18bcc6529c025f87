#!/usr/bin/env python3
"""Writes the seed corpus of the OutputIntentVisitors fuzz target into
fuzz/corpus/OutputIntentVisitors/.

Each seed is the target's input: one byte of options (placement, PDF version, the version and
checks of the output-intent check and fix), the body of an output-intent dictionary, a NUL, the
profile stream's dictionary entries, a NUL and the profile's bytes. The seeds hold a PDF/X-4
intent with an embedded CMYK output profile (a header with an empty tag table), a PDF/X-4p
intent with a profile reference (URLs, checksum, profile name, ICC version and space), one with
two thousand URLs, a PDF/X-4p intent whose reference names the program's default CMYK profile by
its MD5 checksum (the one the conversion finds installed), a truncated profile under a Flate filter, entries of the wrong types,
MixingHints with DotGain and SpectralData, and an empty dictionary.
"""
import hashlib
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus", "OutputIntentVisitors")
DEFAULT_CMYK = os.path.join(HERE, "..", "Resources", "ICC", "WAN-IFRA", "ISOcoated_v2_eci.icc")


def icc_header(device_class=b"prtr", space=b"CMYK", version=0x04200000):
    body = struct.pack(">I4sI4s4s4s12s4s", 132, b"lcms", version, device_class, space, b"Lab ",
                       b"\0" * 12, b"acsp")
    body += b"\0" * (128 - len(body))
    return body + struct.pack(">I", 0)


def seed(options, intent, entries=b"", profile=b""):
    return bytes([options]) + intent + b"\0" + entries + b"\0" + profile


def urls(count):
    return b" ".join(b"<< /FS /URL /F (http://h%d.example/p.icc) >>" % i for i in range(count))


BASE = b"/Type /OutputIntent /S /GTS_PDFX /OutputConditionIdentifier (FOGRA39) " \
       b"/RegistryName (http://www.color.org) "
REFERENCE = b"/DestOutputProfileRef << /URLs [ %s ] /CheckSum <00112233445566778899aabbccddeeff> " \
            b"/ProfileName (ISO Coated v2) /ICCVersion <02100000> /ProfileCS /CMYK >>"


def installed_reference():
    with open(DEFAULT_CMYK, "rb") as f:
        checksum = hashlib.md5(f.read()).hexdigest().encode()
    return b"/DestOutputProfileRef << /URLs [ %s ] /CheckSum <%s> /ProfileName (ISO Coated v2) " \
           b"/ICCVersion <02100000> /ProfileCS (CMYK) >>" % (urls(1), checksum)


# Options: bits 0-1 catalog/page, bit 2 PDF 2.0, bits 3-7 the version (value / 8 % 12 - 1),
# bit 6 registration, bit 7 profile.
X4 = (4 + 1) * 8 | 0x80 | 0x40
SEEDS = {
    "x4-embedded": seed(X4 | 1, BASE + b"/DestOutputProfile 5 0 R", b"/N 4", icc_header()),
    "x4p-reference": seed((5 + 1) * 8 | 3, BASE + REFERENCE % urls(2)),
    # No version for the check and fix, so that the conversion meets the reference as written.
    "x4p-installed-reference": seed(0x01, BASE + installed_reference()),
    "x4p-many-urls": seed((5 + 1) * 8 | 2, BASE + REFERENCE % urls(2000)),
    "x6-page-truncated": seed((8 + 1) * 8 | 6, BASE + b"/DestOutputProfile 5 0 R",
                              b"/N 4 /Filter /FlateDecode",
                              zlib.compress(icc_header() * 4)[:40]),
    "wrong-types": seed(0x11, b"/Type /OutputIntent /S (GTS_PDFX) /OutputConditionIdentifier 7 "
                        b"/RegistryName [1 2] /DestOutputProfile 123 "
                        b"/DestOutputProfileRef << /URLs 9 /CheckSum (short) /ICCVersion 3 >>"),
    "pdfa-rgb": seed((7 + 1) * 8 | 0x81, b"/Type /OutputIntent /S /GTS_PDFA1 "
                     b"/OutputConditionIdentifier (sRGB) /DestOutputProfile 5 0 R", b"/N 3",
                     icc_header(b"mntr", b"RGB ", 0x02100000)),
    "hints-spectral": seed(0x2B, BASE + b"/MixingHints << /DotGain << /Cyan 5 0 R >> "
                           b"/Solidities << /Cyan 0.9 >> >> /SpectralData << /W [380 730] >>",
                           b"/FunctionType 4 /Domain [0 1] /Range [0 1]", b"{ }"),
    "empty": seed(0, b""),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
