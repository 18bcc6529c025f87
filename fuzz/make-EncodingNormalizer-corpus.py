#!/usr/bin/env python3
"""Writes the seed corpus of the EncodingNormalizer fuzz target into
fuzz/corpus/EncodingNormalizer/.

A seed is a flags byte (bit 0 composite source, bit 1 the CJK target, bit 2 embedded, bits 3-4
mode, bits 5-6 base encoding of a simple source, bit 7 the source has the target as its font),
an accept pattern, the source (differences, or a two-byte length and a CMap program) and the
text: Western text on WinAnsi, Greek and Cyrillic through Differences, Japanese text over a UCS-2
CMap and over an Identity CMap, a vertical CMap, in every mode.
"""
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "EncodingNormalizer")


def cid_cmap(name, wmode, ordering, space, body):
    return (
        b"/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        b"/CIDSystemInfo << /Registry (Adobe) /Ordering (" + ordering + b") /Supplement 0 >> def\n"
        b"/CMapName /" + name + b" def\n/CMapType 1 def\n/WMode " + str(wmode).encode() + b" def\n"
        + space + body +
        b"endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n")


UCS2 = cid_cmap(b"Seed-UCS2-H", 0, b"Japan1",
                b"1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n",
                b"3 begincidrange\n<0020> <007e> 1\n<65e5> <65e5> 2882\n<672c> <672c> 3970\n"
                b"endcidrange\n")
VERTICAL = UCS2.replace(b"Seed-UCS2-H", b"Seed-UCS2-V").replace(b"/WMode 0", b"/WMode 1")
IDENTITY = cid_cmap(b"Seed-Identity-H", 0, b"Identity",
                    b"1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n",
                    b"1 begincidrange\n<0000> <ffff> 0\nendcidrange\n")


def flags(composite=False, cjk=False, embedded=False, mode=0, base=0, same_font=False):
    return bytes([int(composite) | int(cjk) << 1 | int(embedded) << 2 | mode << 3 | base << 5 |
                  int(same_font) << 7])


def simple(flag, pattern, differences, text):
    seed = flag + bytes([pattern, len(differences)])
    for code, name in differences:
        seed += bytes([code, len(name)]) + name
    return seed + text


def composite(flag, pattern, program, text):
    return flag + bytes([pattern]) + struct.pack(">H", len(program)) + program + text


SEEDS = {
    "winansi-same-font": simple(flags(same_font=True), 0xFF, [], "Grüße".encode("cp1252")),
    "winansi-other-font-embedded": simple(flags(embedded=True, cjk=True), 0xAA, [],
                                          b"Hello, world"),
    "differences-greek": simple(flags(mode=1, same_font=True), 0x5A,
                                [(0x80, b"alpha"), (0x81, b"beta"), (0x82, b"afii10017"),
                                 (32, b"space")], b"\x80\x81 \x82A"),
    "differences-bad-space": simple(flags(embedded=True, base=2), 0x0F,
                                    [(32, b"bullet"), (0, b"A")], b" \x00 abc"),
    "standard-unknown-name": simple(flags(mode=2), 0x33, [(0x41, b"not.a.glyph")], b"AAB"),
    "ucs2-japanese": composite(flags(composite=True, cjk=True), 0xFF, UCS2,
                               b"\x65\xe5\x67\x2c\x00A"),
    "ucs2-japanese-truetype": composite(flags(composite=True, mode=2, embedded=True), 0x55, UCS2,
                                        b"\x65\xe5\x67\x2c"),
    "vertical": composite(flags(composite=True, cjk=True, embedded=True, same_font=True), 0xF0,
                          VERTICAL, b"\x65\xe5\x00A"),
    "identity-same-font": composite(flags(composite=True, embedded=True, same_font=True), 0xFF,
                                    IDENTITY, b"\x00\x24\x00\x25\x01\x00"),
    "truncated-cmap": composite(flags(composite=True), 0xFF, UCS2[:60], b"\x00A"),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, seed in SEEDS.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(seed)


if __name__ == "__main__":
    main()
