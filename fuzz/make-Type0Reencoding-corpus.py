#!/usr/bin/python3
"""Writes the seed corpus of the Type0Reencoding fuzz target.

The seeds of the FontResources target (composite fonts of both descendant kinds with W, W2,
DW2 and CIDSet in sound and damaged forms, CMap streams with UseCMap chains, an embedded DejaVu
Sans subset), and composite fonts with the entries the re-encoding rewrites: CIDToGIDMap
streams shorter and longer than the full table, a published CMap by name, an embedded CMap
whose UseCMap loops, W2 with DW2, and a ToUnicode stream.
"""
import importlib.util
import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)
from pdfseed import classic, plain_stream, stream, write_seeds  # noqa: E402

spec = importlib.util.spec_from_file_location(
    "fontresources", os.path.join(here, "make-FontResources-corpus.py"))
fontresources = importlib.util.module_from_spec(spec)
spec.loader.exec_module(fontresources)

CATALOG = b"<< /Type /Catalog >>"
SEEDS = dict(fontresources.SEEDS)


def font(encoding, descendant_extra, font_extra=b"", objects=()):
    return classic([
        CATALOG,
        b"<< /Type /Font /Subtype /Type0 /BaseFont /Gothic /Encoding " + encoding +
        b" /DescendantFonts [3 0 R] " + font_extra + b">>",
        b"<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Gothic /FontDescriptor 4 0 R "
        b"/CIDSystemInfo << /Registry (Adobe) /Ordering (Japan1) /Supplement 6 >> " +
        descendant_extra + b">>",
        b"<< /Type /FontDescriptor /FontName /Gothic /Flags 4 /CIDSet 5 0 R >>",
        plain_stream(b"\xff\x80"),
    ] + list(objects))


SEEDS["reencode-short-map"] = font(
    b"/UniJIS-UCS2-H", b"/CIDToGIDMap 6 0 R /W [1 [500 600]] /W2 [1 [-1000 250 880]] "
    b"/DW2 [900 -1100]", objects=[plain_stream(b"\x00\x01\x00")])
SEEDS["reencode-long-map"] = font(
    b"/Identity-V", b"/CIDToGIDMap 6 0 R /DW 500",
    objects=[stream(b"\x00\x02" * 70000)])
SEEDS["reencode-looping-cmap"] = font(
    b"6 0 R", b"/W [0 65535 400]", b"/ToUnicode 7 0 R ",
    objects=[plain_stream(fontresources.CMAP, b"/UseCMap 6 0 R "),
             plain_stream(fontresources.TOUNICODE)])

if __name__ == "__main__":
    program = fontresources.dejavu_subset()
    if program is not None and len(program) < 12000:
        SEEDS["reencode-embedded-program"] = classic([
            CATALOG,
            b"<< /Type /Font /Subtype /Type0 /BaseFont /ABCDEF+Gothic /Encoding /Identity-H "
            b"/DescendantFonts [3 0 R] /ToUnicode 6 0 R >>",
            b"<< /Subtype /CIDFontType2 /BaseFont /ABCDEF+Gothic /FontDescriptor 4 0 R "
            b"/CIDSystemInfo << /Registry (Qzv) /Ordering (Test) /Supplement 0 >> "
            b"/CIDToGIDMap 5 0 R /W [36 [684] 48 [863]] >>",
            b"<< /FontName /ABCDEF+Gothic /FontFile2 7 0 R /FontBBox [0 -200 1000 900] "
            b"/Flags 4 /CIDSet 8 0 R >>",
            plain_stream(b"\x00\x00\x00\x24\x00\x30"),
            plain_stream(fontresources.TOUNICODE),
            plain_stream(program, b"/Length1 %d " % len(program)),
            plain_stream(b"\x80\x00\x00\x00\x00\x80"),
        ])
    write_seeds("Type0Reencoding", SEEDS)
