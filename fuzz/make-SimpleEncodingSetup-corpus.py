#!/usr/bin/env python3
"""Writes the seed corpus of the SimpleEncodingSetup fuzz target into
fuzz/corpus/SimpleEncodingSetup/.

A seed is a flags byte (bit 0 TrueType, bit 1 symbol map only, bit 2 symbolic, bit 3
nonsymbolic, bit 4 embedded, bits 5-6 the program: none, DejaVu Sans, URW Standard Symbols,
URW Nimbus Sans), the base encoding (0 none, 1 WinAnsi, 2 MacRoman, 3 MacExpert, 4 Standard,
5 Symbol, 6 BuiltIn, 7 NoEncoding, 8 + n for a name of n bytes that follows), the font name
(length byte first), the Differences (a count, then per difference a two-byte signed code, a
name length and the name), the ToUnicode CMap (two-byte length first) and the text. The seeds
are the shapes PDF font dictionaries take: a TrueType font with and without the symbolic flag,
Symbol with Differences, a Type 1 font on its built-in encoding, WinAnsi with Differences,
codes beyond one byte, a ToUnicode CMap with ligatures, and unknown base encoding names.
"""
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "SimpleEncodingSetup")

TRUETYPE, SYMBOL_MAP_ONLY, SYMBOLIC, NONSYMBOLIC, EMBEDDED = 1, 2, 4, 8, 16
NO_PROGRAM, DEJAVU, SYMBOLS, NIMBUS = 0, 1 << 5, 2 << 5, 3 << 5
BASES = {None: 0, "WinAnsiEncoding": 1, "MacRomanEncoding": 2, "MacExpertEncoding": 3,
         "StandardEncoding": 4, "Symbol": 5, "BuiltInEncoding": 6, "NoEncoding": 7}

TO_UNICODE = b"""/CIDInit /ProcSet findresource begin
12 dict begin
begincmap
/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def
/CMapName /Adobe-Identity-UCS def
/CMapType 2 def
1 begincodespacerange
<00> <FF>
endcodespacerange
3 beginbfchar
<41> <0041>
<80> <00660069>
<81> <D83DDE00>
endbfchar
1 beginbfrange
<61> <7A> <0061>
endbfrange
endcmap
CMapName currentdict /CMap defineresource pop
end
end
"""


def seed(name, flags, base, font_name, differences=(), to_unicode=b"", text=b""):
    if base in BASES:
        out = bytes([flags, BASES[base]])
    else:
        out = bytes([flags, 8 + len(base)]) + base.encode()
    out += bytes([len(font_name)]) + font_name.encode()
    out += bytes([len(differences)])
    for code, glyph in differences:
        out += struct.pack(">h", code) + bytes([len(glyph)]) + glyph.encode()
    out += struct.pack(">H", len(to_unicode)) + to_unicode + text
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(out)


SAMPLE = bytes(range(32, 127)) + bytes(range(128, 256))
GREEK = [(65, "Alpha"), (66, "Beta"), (71, "Gamma"), (97, "alpha"), (98, "beta")]

os.makedirs(OUT, exist_ok=True)
seed("truetype-nonsymbolic-winansi", TRUETYPE | NONSYMBOLIC | EMBEDDED | DEJAVU,
     "WinAnsiEncoding", "DejaVuSans", text=SAMPLE)
seed("truetype-symbolic-builtin", TRUETYPE | SYMBOLIC | EMBEDDED | DEJAVU, None, "DejaVuSans",
     text=SAMPLE)
seed("truetype-symbolic-differences", TRUETYPE | SYMBOLIC | DEJAVU, "MacRomanEncoding",
     "DejaVuSans", GREEK, text=b"ABGab xyz")
seed("truetype-symbol-map-only", TRUETYPE | SYMBOL_MAP_ONLY | SYMBOLIC | EMBEDDED,
     "MacExpertEncoding", "Symbol", GREEK, text=b"ABG")
seed("truetype-without-program-symbol", TRUETYPE | EMBEDDED, None, "Symbol",
     text=SAMPLE)
seed("type1-symbols-builtin", SYMBOLIC | EMBEDDED | SYMBOLS, None, "StandardSymbolsPS",
     text=SAMPLE)
seed("type1-nimbus-differences", NONSYMBOLIC | NIMBUS, "WinAnsiEncoding", "NimbusSans-Regular",
     [(128, "Euro"), (129, "fi"), (130, "uni20AC"), (131, "g123"), (132, ""), (-5, "A"),
      (300, "B"), (200, "Aacute")], text=bytes(range(120, 140)) + b"Hello")
seed("type1-nimbus-standard-tounicode", NIMBUS, "StandardEncoding", "NimbusSans-Regular",
     [(128, "f_i")], TO_UNICODE, b"Ab\x80\x81xyz")
seed("type1-without-program-expert", SYMBOLIC, "MacExpertEncoding", "Fixture-Expert",
     [(65, "Asmall"), (49, "onesuperior")], text=b"A1")
seed("unknown-base-name", TRUETYPE | NONSYMBOLIC | DEJAVU, "PDFDocEncoding", "DejaVuSans",
     text=b"plain text")
seed("unknown-base-name-type1", NO_PROGRAM, "Identity-H", "Helvetica", text=b"plain text")
