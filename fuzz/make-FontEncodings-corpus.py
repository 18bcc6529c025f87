#!/usr/bin/env python3
"""Writes the seed corpus of the FontEncodings fuzz target into fuzz/corpus/FontEncodings/.

Each seed is both a CMap program and the text of a PDF string: plain and Western text, Shift-JIS
and UTF-16 text, a ToUnicode CMap, a code-to-CID CMap of two-byte codes, and a text starting
with "B", which selects the font's built-in encoding for the simple encoding.
"""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "FontEncodings")

TOUNICODE = b"""/CIDInit /ProcSet findresource begin
12 dict begin
begincmap
/CMapName /Seed-UCS def
/CMapType 2 def
1 begincodespacerange
<00> <FF>
endcodespacerange
3 beginbfchar
<01> <00A0>
<02> <00660069>
<41> <00E9>
endbfchar
1 beginbfrange
<61> <7A> <0430>
endbfrange
endcmap
CMapName currentdict /CMap defineresource pop
end
end
"""

CIDCMAP = b"""/CIDInit /ProcSet findresource begin
12 dict begin
begincmap
/CIDSystemInfo << /Registry (Adobe) /Ordering (Japan1) /Supplement 6 >> def
/CMapName /Seed-RKSJ-H def
/CMapType 1 def
2 begincodespacerange
<00> <80>
<8140> <9FFC>
endcodespacerange
2 begincidrange
<20> <7e> 231
<8140> <817e> 633
endcidrange
1 begincidchar
<93fa> 3284
endcidchar
endcmap
CMapName currentdict /CMap defineresource pop
end
end
"""

SEEDS = {
    "ascii": b"Hello, World! (1 + 2) = 3",
    "western": "na\u00efve caf\u00e9 \u201cd\u00e9j\u00e0 vu\u201d \u20ac".encode("cp1252"),
    "shiftjis": "\u65e5\u672c\u8a9e\u306e\u30c6\u30ad\u30b9\u30c8\u3001\uff21 \uff76".encode("cp932"),
    "utf16": "A\u00e9\u4e00\u3000 ".encode("utf-16-le"),
    "tounicode": TOUNICODE,
    "cidcmap": CIDCMAP,
    "builtin": b"B\x01\x80\xff AB",
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)


main()
